#pragma once

#include <span>
#include <vector>

#include "platform/base/types.h"
#include "storage/storebridge/storebridge.h"

namespace kest::storebridge {

/// Reads a table of a local volume from start to end and packs some of its columns into rows.
class hlvCUdaExtractor {
public:
    /// Takes over `database`, a fresh cursor that was opened with kOpenAutoIncrement. A plug-in's
    /// cursor does not move by itself and `needsSeeks`.
    hlvCUdaExtractor(CeHandle database, bool needsSeeks, UDA_EXTRACT_FORMAT format);
    ~hlvCUdaExtractor();
    hlvCUdaExtractor(const hlvCUdaExtractor&) = delete;
    hlvCUdaExtractor& operator=(const hlvCUdaExtractor&) = delete;

    /// Field 0 is the record's identifier. Fields that the table lacks are left out.
    bool SelectFields(std::span<const int32_t> fields);

    UDA_EXTRACT_RESULT Fetch(std::span<uint8_t> buffer, int32_t& rows);

private:
    bool SeekNext();
    CEOID ReadCurrent();
    bool LoadRow();

    CeHandle m_database;
    bool m_needsSeeks;
    UDA_EXTRACT_FORMAT m_format;
    bool m_includesOid = false;
    std::vector<CEPROPID> m_properties;

    bool m_started = false;
    bool m_standsOnUnread = false;
    Bytes m_record;
    Bytes m_row;
    bool m_hasRow = false;
};

}  // namespace kest::storebridge
