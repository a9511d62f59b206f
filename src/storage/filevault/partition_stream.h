#pragma once

#include <memory>
#include <span>

#include "storage/filevault/volume_storage.h"

namespace kest::filevault {

/// A whole partition as bytes: its time mark, then its records exactly as stored. Opening it for
/// writing empties the partition.
class PartitionStream {
public:
    /// `access` is either kAccessRead or kAccessWrite. A missing partition is created.
    PartitionStream(std::shared_ptr<hlvCVolumeStorage> table, uint32_t key, uint32_t access);

    size_t Read(std::span<uint8_t> target);
    /// Stores each record once it is complete, under this partition's key.
    void Write(ByteSpan bytes);
    /// Makes the time that was written the partition's time mark.
    void Close();

private:
    hlvCSequentialStorage& Partition();
    void Append(ByteSpan stored);

    std::shared_ptr<hlvCVolumeStorage> m_table;
    uint32_t m_key;
    uint32_t m_access;
    FileTime m_time{};
    bool m_timeHasPassed = false;
    uint64_t m_position = 0;
    Bytes m_pending;
};

}  // namespace kest::filevault
