/*
 * Keeps one partition as a file of equally sized records behind a header with statistics. Records
 * are addressed by number, and m_end is the number after the last. Records are written to the file
 * at once, while changes to the header stay in memory until Flush. Reads go through one cached
 * block, which Store keeps in step with the file. Deleting only marks a record, so the numbers of
 * the others never shift.
 */
#include "storage/filevault/sequential_storage.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/base/file_io.h"
#include "storage/common/failure.h"
#include "storage/filevault/vault_error.h"

namespace kest::filevault {
namespace {

using storage::Require;

constexpr uint32_t kRecordsPerBlock = 50;
constexpr uint8_t kHeaderMark = 0xFF;
constexpr uint8_t kHeaderFill = 0x01;
constexpr uint8_t kDeleted = 1;

}  // namespace

hlvCSequentialStorage::hlvCSequentialStorage(Path file, uint32_t key, size_t recordSize,
                                             const Statistics& statistics)
    : m_path(std::move(file)),
      m_key(key),
      m_recordSize(recordSize),
      m_statistics(statistics),
      m_header(Offset(kFirstRecord)) {}

int hlvCSequentialStorage::File(int extraFlags) {
    // Opened on first use and kept until ReleaseFile. The extra flags count only if the file is
    // not open yet.
    if (!m_file) m_file.Reset(::open(m_path.c_str(), O_RDWR | O_CLOEXEC | extraFlags, 0666));
    Require(bool(m_file), kVaultFileError);
    return m_file.Get();
}

void hlvCSequentialStorage::ReleaseFile() {
    m_file.Reset();
    m_block = Bytes();
}

// False means that there is no file, which is not an error. A file too short for its header is
// made an empty partition.
bool hlvCSequentialStorage::Load() {
    struct stat status;
    if (::stat(m_path.c_str(), &status) != 0) {
        Require(errno == ENOENT, kVaultFileError);
        return false;
    }
    const auto size = static_cast<uint64_t>(status.st_size);
    if (size < m_header.size()) {
        Reset();
    } else {
        Require(ReadAt(File(), 0, m_header) == m_header.size(), kVaultFileError);
        Require(size / m_recordSize <= kLastRecord, kVaultBadData);
        std::fill_n(m_header.begin(), sizeof(uint32_t), kHeaderMark);
        // With records of 100 bytes, a file of 1250 gives 1250 / 100 + 1 = 13. The incomplete 50
        // bytes at the end are not counted, and the next new record overwrites them.
        m_end = static_cast<uint32_t>(size / m_recordSize) + 1;
    }
    return true;
}

void hlvCSequentialStorage::Reset() {
    File(O_CREAT);
    Truncate(kFirstRecord);
    std::ranges::fill(m_header, kHeaderFill);
    std::fill_n(m_header.begin(), sizeof(uint32_t), kHeaderMark);
    m_statistics.Init(m_header, m_key);
    Store(1, m_header);
}

void hlvCSequentialStorage::Recover() {
    // Cuts off an incomplete record at the end before the statistics are built again from the
    // records.
    Truncate(m_end);
    m_statistics.Init(m_header, m_key);
    for (uint32_t number = kFirstRecord; number < m_end; ++number)
        m_statistics.Update(m_header, Read(number), true);
    Flush();
}

void hlvCSequentialStorage::Truncate(uint32_t end) {
    Require(::ftruncate(File(), static_cast<off_t>(Offset(end))) == 0, kVaultFileError);
    // The cached block may hold records beyond the new end.
    m_block.clear();
    m_end = end;
    m_changed = true;
}

void hlvCSequentialStorage::Flush() {
    if (!m_changed) return;
    Store(1, m_header);
    // A full or failing disk may refuse the sync as well as the write.
    Require(WriteAllowed() && ::fdatasync(File()) == 0, kVaultFileError);
    // Stays last: Store sets the flag, and after a failure it must remain set so that the next
    // Flush tries again.
    m_changed = false;
}

void hlvCSequentialStorage::Store(uint32_t number, ByteSpan bytes) {
    m_changed = true;
    Require(WriteAllAt(File(), Offset(number), bytes), kVaultFileError);
    // Updates the cached copy if the place lies in the block. `bytes` may be shorter than a
    // record, as the single byte of Delete is. A record added behind a partly filled block is not
    // copied; Read notices that the block is too short and loads it again.
    if (number >= m_blockStart && Offset(number) - Offset(m_blockStart) < m_block.size())
        std::ranges::copy(bytes, &m_block[(number - m_blockStart) * m_recordSize]);
}

// The view points into the cached block and is valid only until another block is loaded or the
// block is dropped.
ByteSpan hlvCSequentialStorage::Read(uint32_t number) {
    Require(number >= kFirstRecord && number < m_end, kVaultNotFound);
    if (number < m_blockStart || number - m_blockStart >= m_block.size() / m_recordSize) {
        // Blocks have fixed places, so that a scan backwards profits from them as well.
        const uint32_t start = number - (number - kFirstRecord) % kRecordsPerBlock;
        Bytes block(std::min(kRecordsPerBlock, m_end - start) * m_recordSize);
        Require(ReadAt(File(), Offset(start), block) == block.size(), kVaultFileError);
        // Replaced only after a complete read, so a failure leaves the old block and its start
        // matching.
        m_block = std::move(block);
        m_blockStart = start;
    }
    return ByteSpan(m_block).subspan((number - m_blockStart) * m_recordSize, m_recordSize);
}

bool hlvCSequentialStorage::IsLive(uint32_t number) {
    return number >= kFirstRecord && number < m_end && Read(number)[0] == 0;
}

std::optional<uint32_t> hlvCSequentialStorage::FindLive(uint32_t number, int step) {
    // `step` is 1 or -1 to search forwards or backwards. A start outside the records finds
    // nothing.
    for (; number >= kFirstRecord && number < m_end; number += step)
        if (IsLive(number)) return number;
    return std::nullopt;
}

void hlvCSequentialStorage::Write(uint32_t number, ByteSpan record) {
    Require(number <= kLastRecord, kVaultFileError);
    // Must be decided before m_end moves, which happens only once the record is stored.
    const bool isNew = number == m_end;
    Store(number, record);
    if (isNew) ++m_end;
    Require(m_statistics.Update(m_header, record, isNew), kVaultRecordRefused);
}

void hlvCSequentialStorage::Delete(uint32_t number) {
    Require(number >= kFirstRecord && number < m_end, kVaultFileError);
    // Overwrites just the first byte, the one IsLive tests; the rest of the record stays in its
    // place.
    Store(number, {&kDeleted, 1});
}

size_t hlvCSequentialStorage::ReadBytes(uint64_t position, std::span<uint8_t> target) {
    // `position` counts from the first record, not from the start of the file. With three records
    // of 100 bytes, position 250 and room for 100 give 50 bytes; from 300 on the result is 0.
    const uint64_t start = std::min(Offset(kFirstRecord) + position, Offset(m_end));
    target = target.first(std::min<uint64_t>(target.size(), Offset(m_end) - start));
    Require(ReadAt(File(), start, target) == target.size(), kVaultFileError);
    return target.size();
}

std::vector<CEPROPVAL> hlvCSequentialStorage::GetStatistics(size_t slot) {
    return m_statistics.GetValues(m_header, slot);
}

FileTime hlvCSequentialStorage::GetTimeMark() {
    const std::vector<CEPROPVAL> values = GetStatistics(hlvCStgTimeMark::kSlot);
    // Without statistics in this slot the time is zero. kTimeValue counts from 1, hence the
    // subtraction.
    return values.empty() ? FileTime{} : values[hlvCStgTimeMark::kTimeValue - 1].value.time;
}

void hlvCSequentialStorage::SetTimeMark(FileTime time) {
    m_statistics.SetValue(m_header, hlvCStgTimeMark::kSlot,
                          {.propId = kPropTypeFileTime, .value = {.time = time}});
    // Only the header in memory has changed; without the flag Flush would skip it.
    m_changed = true;
}

}  // namespace kest::filevault
