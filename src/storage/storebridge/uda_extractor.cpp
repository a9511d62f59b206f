#include "storage/storebridge/uda_extractor.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/ce_codec.h"
#include "platform/base/last_error.h"

namespace kest::storebridge {
namespace {

constexpr size_t kInitialRecordSize = 4096;

void AppendField(ByteWriter& row, const CEPROPVAL& value) {
    const ByteSpan bytes = PropBytes(value);
    if (IsBlobPropType(value.Type())) row.WriteU32(static_cast<uint32_t>(bytes.size()));
    row.WriteBytes(bytes);
    if (value.Type() == kPropTypeString) row.WriteU16(0);
    if (!value.HasValue()) row.WriteFill(ScalarPropSize(value.Type()));
}

}  // namespace

hlvCUdaExtractor::hlvCUdaExtractor(CeHandle database, bool needsSeeks, UDA_EXTRACT_FORMAT format)
    : m_database(database),
      m_needsSeeks(needsSeeks),
      m_format(format),
      m_record(kInitialRecordSize) {}

hlvCUdaExtractor::~hlvCUdaExtractor() { UdaCloseHandle(m_database); }

bool hlvCUdaExtractor::SelectFields(std::span<const int32_t> fields) {
    uint16_t count = 0;
    if (!UdaGetDatabaseProps(m_database, &count, nullptr, nullptr)) return false;
    std::vector<CEPROPSPEC> specs(count);
    if (!UdaGetDatabaseProps(m_database, &count, nullptr, specs.data())) return false;

    for (const int32_t field : fields) {
        const auto spec = std::ranges::find(
            specs, field, [](const CEPROPSPEC& s) { return int32_t{PropField(s.propId)}; });
        if (field == 0)
            m_includesOid = true;
        else if (spec != specs.end())
            m_properties.push_back(spec->propId);
    }
    return true;
}

UDA_EXTRACT_RESULT hlvCUdaExtractor::Fetch(std::span<uint8_t> buffer, int32_t& rows) {
    for (rows = 0; m_hasRow || LoadRow(); ++rows) {
        if (m_row.size() > buffer.size())
            return rows == 0 ? UDA_EXTRACT_RESULT::BufferTooSmall : UDA_EXTRACT_RESULT::More;
        std::ranges::copy(m_row, buffer.begin());
        buffer = buffer.subspan(m_row.size());
        m_hasRow = false;
    }
    return GetLastError() == kErrorSeek ? UDA_EXTRACT_RESULT::End : UDA_EXTRACT_RESULT::Failed;
}

bool hlvCUdaExtractor::LoadRow() {
    if (m_needsSeeks && !m_standsOnUnread && !SeekNext()) return false;
    const CEOID oid = ReadCurrent();
    if (oid == 0) return false;
    m_standsOnUnread = false;

    ByteWriter row;
    if (m_format != UDA_EXTRACT_FORMAT::CountOnly) {
        if (m_includesOid) row.WriteU32(oid);
        const auto* values = reinterpret_cast<const CEPROPVAL*>(m_record.data());
        for (const CEPROPVAL& value : std::span(values, m_properties.size()))
            AppendField(row, value);
    }
    m_row = row.Take();
    return m_hasRow = true;
}

bool hlvCUdaExtractor::SeekNext() {
    m_standsOnUnread = m_started ? UdaSeekDatabase(m_database, kSeekCurrent, 1, 0, nullptr)
                                 : UdaSeekDatabase(m_database, kSeekBeginning, 0, 0, nullptr);
    m_started |= m_standsOnUnread;
    return m_standsOnUnread;
}

CEOID hlvCUdaExtractor::ReadCurrent() {
    for (;;) {
        auto count = static_cast<uint16_t>(m_properties.size());
        auto size = static_cast<uint32_t>(m_record.size());
        uint8_t* buffer = m_record.data();
        const CEOID oid = UdaReadRecord(
            m_database, 0, &count, count ? m_properties.data() : nullptr, &buffer, &size, nullptr);
        if (oid != 0 || size <= m_record.size()) return oid;
        m_record.resize(size);
    }
}

}  // namespace kest::storebridge
