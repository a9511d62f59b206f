#pragma once

#include <vector>

#include "handheld/palmbridge/package/map_data_section.h"
#include "handheld/palmbridge/package/package_record.h"

class QFile;

namespace kest::palmbridge {

/// A map document with compiled map data, or the Palm package made of one, as a list of records.
/// Failures are thrown as CMiscException.
class CMapPackage {
public:
    /// These replace the whole content, or nothing.
    void Read(ByteSpan document);
    void Read(QFile& file);

    Bytes Serialize() const;
    /// A failure leaves an earlier file as it was.
    void Write(const Path& path) const;
    size_t Size() const;

    MapDataSection& MapData() { return m_mapData; }

    /// The record of the map data stands in this list without data of its own.
    std::vector<CPackageRecord>& Records() { return m_records; }
    /// The first of that kind, or null.
    CPackageRecord* FindRecord(RecordKind kind);

private:
    void AddRecord(uint32_t tag, ByteSpan data);
    size_t DataSize(const CPackageRecord& record) const;

    Bytes m_header;
    std::vector<CPackageRecord> m_records;
    MapDataSection m_mapData;
};

}  // namespace kest::palmbridge
