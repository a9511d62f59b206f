#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "storage/filevault/sequential_storage.h"
#include "storage/filevault/table_descriptor.h"

namespace kest::filevault {

// A record's identifier is the index of its partition above its number in that partition.
inline constexpr int kRecordNumberBits = 20;
constexpr CEOID RecordId(uint32_t index, uint32_t number) {
    return index << kRecordNumberBits | number;
}
constexpr uint32_t PartitionIndexOf(CEOID id) { return id >> kRecordNumberBits; }
constexpr uint32_t RecordNumberOf(CEOID id) { return id & hlvCSequentialStorage::kLastRecord; }

/// An open table: its partitions, one for each value of the first sort key, and the catalogue that
/// lists them. A marker file exists while it is open; finding one means that the table needs
/// recovery.
class hlvCVolumeStorage {
public:
    /// The table's files begin with `pathStem`. With `discard` their content is thrown away.
    hlvCVolumeStorage(const TableDescriptor& table, std::string pathStem, bool discard);
    ~hlvCVolumeStorage();
    hlvCVolumeStorage(const hlvCVolumeStorage&) = delete;
    hlvCVolumeStorage& operator=(const hlvCVolumeStorage&) = delete;

    /// Whether a table of this definition can be opened at all.
    static bool Supports(const TableDescriptor& table);

    const TableDescriptor& Descriptor() const { return m_table; }
    size_t RecordSize() const { return m_blankRecord.size(); }
    CEPROPID KeyProperty() const { return m_table.info.sortOrders[0].propIds[0]; }
    bool WasRecovered() const { return m_recovered; }

    /// Partitions have indices from 1; 0 is none.
    uint32_t IndexOfKey(uint32_t key) const;
    uint32_t CreateIfMissing(uint32_t key);
    /// The next index in use, upwards for step 1 and downwards for -1.
    uint32_t NextIndex(uint32_t index, int step) const;
    std::vector<uint32_t> Keys() const;
    /// Null when there is no such partition.
    hlvCSequentialStorage* FindPartition(uint32_t index);
    hlvCSequentialStorage& Partition(uint32_t index);

    /// Sets `values` in `record`, or in a new record for 0.
    CEOID Write(CEOID record, std::span<const CEPROPVAL> values);
    void RemovePartition(uint32_t key);

    void Flush();
    /// Deletes every file of the table, which is then fit only to be destroyed.
    void Drop();

private:
    Path PartitionPath(uint32_t key, const char* extension) const;
    std::unique_ptr<hlvCSequentialStorage> MakePartition(uint32_t key) const;
    bool ClaimMarker();
    void LoadCatalogue(bool discard);
    void SaveCatalogue() const;
    void DeleteFiles(uint32_t key) const;
    void Recover();
    uint32_t KeyAmong(std::span<const CEPROPVAL> values) const;

    TableDescriptor m_table;
    std::string m_stem;
    Statistics m_statistics;
    Bytes m_blankRecord;
    UniqueFd m_marker;
    bool m_recovered = false;

    std::map<uint32_t, std::unique_ptr<hlvCSequentialStorage>> m_partitions;
    std::unordered_map<uint32_t, uint32_t> m_indexByKey;
    /// The partitions that may hold a file descriptor, oldest first.
    std::deque<uint32_t> m_recentlyUsed;
};

}  // namespace kest::filevault
