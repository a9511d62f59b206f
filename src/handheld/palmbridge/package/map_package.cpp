#include "handheld/palmbridge/package/map_package.h"

#include <QFile>
#include <algorithm>
#include <utility>

#include "handheld/palmbridge/errors.h"
#include "platform/base/last_error.h"
#include "platform/base/safe_file.h"
#include "platform/services/qt_text.h"

namespace kest::palmbridge {
namespace {

constexpr size_t kHeaderSize = 512;
constexpr size_t kFrameSize = 8;  // A record's tag and the offset of the next one.

/// A version text of 16 characters, then the mark "ZZZ".
bool IsDocumentHeader(ByteSpan header) {
    return header[0] == 16 && AsText(header.subspan(17, 4)) == "\3ZZZ";
}

}  // namespace

void CMapPackage::Read(ByteSpan document) {
    CMapPackage package;
    ByteReader reader(document);
    package.m_header = reader.ReadBytes(kHeaderSize);
    RequireWhole(reader);
    if (!IsDocumentHeader(package.m_header)) throw CMiscException(Text::NotAKsoFile);

    size_t next = 0;
    do {
        const uint32_t tag = reader.ReadU32();
        next = reader.ReadU32();
        if (next != 0 && next < reader.Position()) throw CMiscException(Text::InvalidKsoData);
        const ByteSpan data = reader.ReadSpan(next ? next - reader.Position() : reader.Remaining());
        RequireWhole(reader);
        package.AddRecord(tag, data);
    } while (next != 0);

    if (!package.FindRecord(RecordKind::MapData)) throw CMiscException(Text::NoKsqTag);
    *this = std::move(package);
}

void CMapPackage::Read(QFile& file) {
    const QByteArray content = file.seek(0) ? file.readAll() : QByteArray();
    if (content.size() != file.size()) throw FileException(kErrorReadFault, file.fileName());
    Read(BytesOf(content));
}

void CMapPackage::AddRecord(uint32_t tag, ByteSpan data) {
    CPackageRecord record{static_cast<RecordKind>(tag >> 16), static_cast<uint16_t>(tag)};
    if (record.kind == RecordKind::MapData) {
        if (FindRecord(RecordKind::MapData)) throw CMiscException(Text::SecondKsqTag);
        if (record.version != 0) throw CMiscException(Text::BadKsqTagVersion);
        m_mapData.Parse(data);
    } else {
        record.data = ToBytes(data);
    }
    m_records.push_back(std::move(record));
}

Bytes CMapPackage::Serialize() const {
    // The viewer looks for the map data nowhere else.
    if (m_records.size() < 2 || m_records[1].kind != RecordKind::MapData) {
        throw CMiscException(Text::MisplacedKsqTag);
    }
    ByteWriter writer;
    writer.WriteBytes(m_header);
    for (const CPackageRecord& record : m_records) {
        const size_t next = writer.Size() + kFrameSize + DataSize(record);
        writer.WriteU16(record.version);
        writer.WriteU16(static_cast<uint16_t>(record.kind));
        writer.WriteU32(&record == &m_records.back() ? 0 : next);
        if (record.kind == RecordKind::MapData) m_mapData.Write(writer);
        writer.WriteBytes(record.data);
    }
    return writer.Take();
}

void CMapPackage::Write(const Path& path) const {
    if (!SafeReplace(path, Serialize())) throw FileException(GetLastError(), FromPath(path));
}

size_t CMapPackage::Size() const {
    size_t size = kHeaderSize;
    for (const CPackageRecord& record : m_records) size += kFrameSize + DataSize(record);
    return size;
}

CPackageRecord* CMapPackage::FindRecord(RecordKind kind) {
    const auto found = std::ranges::find(m_records, kind, &CPackageRecord::kind);
    return found == m_records.end() ? nullptr : &*found;
}

size_t CMapPackage::DataSize(const CPackageRecord& record) const {
    return record.kind == RecordKind::MapData ? m_mapData.Length() : record.data.size();
}

}  // namespace kest::palmbridge
