/*
 * Keeps a whole blob in memory: the constructor loads it, reads and writes work on m_bytes at
 * m_position, and Save stores the result through the session shared with the cursor. The position
 * may lie beyond the end after a seek or a shrink. Reading and writing check the access bits given
 * at opening, seeking does not.
 */
#include "storage/engine/blob_stream.h"

#include <algorithm>
#include <optional>

#include "platform/base/ce_codec.h"
#include "storage/engine/cursor.h"
#include "storage/engine/volume.h"

namespace kest::localstore {
namespace {

using storage::Require;

/// Half of what SQLite stores in one row.
constexpr int64_t kMaxSize = 500'000'000;

}  // namespace

BlobStream::BlobStream(Cursor& cursor, CEPROPID property, uint32_t access)
    : m_session(cursor.GetSession()),
      m_table(cursor.GetTable().id),
      m_record(cursor.Current()),
      m_access(access) {
    // The field number picks the column. The type within `property` is ignored; the column's own
    // must be a blob type.
    const storage::Property* column = FindField(cursor.GetTable().properties, property);
    Require(column && IsBlobPropType(PropType(column->id)));
    Require(access & (kAccessRead | kAccessWrite));
    m_property = column->id;

    const std::optional<Bytes> stored = cursor.Store().Load(m_record);
    Require(stored.has_value(), kErrorSeek);
    // The record points into `stored`, so the blob is copied out while both are alive. A record
    // without this value gives an empty stream.
    const Record record(*stored);
    if (const CEPROPVAL* value = record.Find(m_property)) m_bytes = ToBytes(PropBytes(*value));
}

void BlobStream::RequireAccess(uint32_t access) const {
    Require(m_access & access, kErrorAccessDenied);
}

uint32_t BlobStream::Read(std::span<uint8_t> target) {
    RequireAccess(kAccessRead);
    // Also keeps the subtraction below from wrapping when the position is beyond the end.
    if (m_position >= m_bytes.size()) return 0;
    const size_t count = std::min(target.size(), m_bytes.size() - m_position);
    std::copy_n(&m_bytes[m_position], count, target.begin());
    m_position += count;
    return static_cast<uint32_t>(count);
}

void BlobStream::Write(ByteSpan bytes) {
    // SetSize checks access and limit before anything changes. With 10 bytes and position 12,
    // writing 3 resizes to 15; taking the larger size keeps the tail when the middle is
    // overwritten.
    SetSize(std::max(m_bytes.size(), m_position + bytes.size()));
    std::ranges::copy(bytes, m_bytes.data() + m_position);
    m_position += bytes.size();
}

uint32_t BlobStream::Seek(int32_t distance, uint32_t origin) {
    Require(origin <= kStreamSeekEnd);
    const size_t origins[] = {0, m_position, m_bytes.size()};
    // Signed 64-bit, so a move before the start shows as negative. With 10 bytes, -4 from the end
    // gives 6.
    const int64_t position = static_cast<int64_t>(origins[origin]) + distance;
    Require(position >= 0 && position <= kMaxSize);
    m_position = static_cast<size_t>(position);
    return static_cast<uint32_t>(position);
}

void BlobStream::SetSize(uint64_t size) {
    RequireAccess(kAccessWrite);
    Require(size <= kMaxSize, kErrorFileTooLarge);
    m_bytes.resize(size);
}

void BlobStream::Save() {
    RequireAccess(kAccessWrite);
    const CEPROPVAL value{
        .propId = m_property,
        .value = {.blob = {static_cast<uint32_t>(m_bytes.size()), m_bytes.data()}}};
    TableStore(*m_session, m_session->GetVolume().GetTable(m_table)).Write(m_record, {&value, 1});
}

}  // namespace kest::localstore
