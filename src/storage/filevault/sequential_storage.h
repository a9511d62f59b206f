#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/base/unique_fd.h"
#include "storage/filevault/statistics.h"

namespace kest::filevault {

/// One partition of a table: the records of one parent in one file, in the order of writing, behind
/// a header with their statistics. A record's number is its position, and it never moves.
///
/// The file is opened on demand. The header reaches it at Flush().
class hlvCSequentialStorage {
public:
    /// The header takes the place of the records before this one.
    static constexpr uint32_t kFirstRecord = 11;
    static constexpr uint32_t kLastRecord = 0xFFFFF;

    /// `statistics` outlives the partition.
    hlvCSequentialStorage(Path file, uint32_t key, size_t recordSize, const Statistics& statistics);

    uint32_t Key() const { return m_key; }
    const Path& FilePath() const { return m_path; }

    /// Reads the header; false when the file is missing.
    bool Load();
    /// Makes the file anew, without records.
    void Reset();
    /// Cuts a partial record off and computes the statistics again.
    void Recover();
    void Flush();
    /// Gives up the file descriptor and the cached records until they are needed again.
    void ReleaseFile();

    /// The number that the next new record gets.
    uint32_t End() const { return m_end; }
    /// The bytes of a record, valid until the next call. Fails with kVaultNotFound.
    ByteSpan Read(uint32_t number);
    /// The nearest live record from `number` on, in steps of 1 or -1.
    std::optional<uint32_t> FindLive(uint32_t number, int step);
    bool IsLive(uint32_t number);

    /// Stores a record, as a new one when `number` is End().
    void Write(uint32_t number, ByteSpan record);
    void Delete(uint32_t number);
    /// Reads from the records as one run of bytes; returns how many there were.
    size_t ReadBytes(uint64_t position, std::span<uint8_t> target);

    std::vector<CEPROPVAL> GetStatistics(size_t slot);
    /// Zero when the partition keeps none.
    FileTime GetTimeMark();
    void SetTimeMark(FileTime time);

private:
    int File(int extraFlags = 0);
    uint64_t Offset(uint32_t number) const { return uint64_t{number - 1} * m_recordSize; }
    void Store(uint32_t number, ByteSpan bytes);
    void Truncate(uint32_t end);

    Path m_path;
    uint32_t m_key;
    size_t m_recordSize;
    const Statistics& m_statistics;

    UniqueFd m_file;
    Bytes m_header;
    bool m_changed = false;
    uint32_t m_end = kFirstRecord;
    Bytes m_block;
    uint32_t m_blockStart = 0;
};

}  // namespace kest::filevault
