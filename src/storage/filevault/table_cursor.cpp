/*
 * Moves a cursor over the live rows of a partitioned table and reads values from the row it stands
 * on. Seek picks a helper by the kind of seek, and a hit ends in MoveTo, which records index, key
 * and number together for Read to use. Partitions can be removed between calls, so StepWithin and
 * CurrentPartition compare the recorded key with the table before they rely on the index.
 */
#include "storage/filevault/table_cursor.h"

#include <cstdint>

#include "storage/common/failure.h"
#include "storage/filevault/slots.h"
#include "storage/filevault/vault_error.h"

namespace kest::filevault {
namespace {

using storage::Require;

constexpr CEOID kStatisticsRow = 0xE0000000;

}  // namespace

CEOID TableCursor::Seek(uint32_t type, uintptr_t value, uint16_t valueCount) {
    // The argument is a step, an identifier or a pointer, depending on the kind of seek; only
    // kSeekCurrent uses this reading.
    const auto step = static_cast<int32_t>(value);
    bool found = false;
    switch (type) {
    case kSeekOid:
        found = SeekRecord(static_cast<CEOID>(value));
        break;
    case kSeekBeginning:
        found = EnterNext(0, 1);
        break;
    case kSeekCurrent:
        // Tries the current partition first, then its neighbours in the direction of the step.
        // Without a current row, or with a step such as 2, the seek fails.
        found = m_index != 0 && (step == 1 || step == -1) &&
                (StepWithin(step) || EnterNext(m_index, step));
        break;
    case kSeekValueNextEqual:
        found = StepWithin(1);
        break;
    case kSeekValueFirstEqual:
        found = SeekKey(reinterpret_cast<const CEPROPVAL*>(value), valueCount);
        break;
    default:
        // The place is given up, so reads and relative seeks fail until another seek succeeds.
        // Clearing the last error tells this 0 from a failure.
        m_index = 0;
        SetLastError(kErrorSuccess);
        return 0;
    }
    Require(found, kVaultNotFound);
    return CurrentId();
}

CEOID TableCursor::CurrentId() const {
    // The slot takes the place of the record number, so selector 3 gives slot 2 of the partition.
    if (m_selector != 0) return kStatisticsRow | RecordId(m_index, m_selector - 1);
    return RecordId(m_index, m_number);
}

bool TableCursor::MoveTo(uint32_t index, std::optional<uint32_t> number) {
    // A miss changes nothing here, which leaves the cursor at its former row.
    if (!number) return false;
    m_index = index;
    m_key = m_table->Partition(index).Key();
    m_number = *number;
    return true;
}

/// Moves to the first row of a partition, or for step -1 to its last.
bool TableCursor::Enter(uint32_t index, int step) {
    hlvCSequentialStorage& partition = m_table->Partition(index);
    if (m_selector != 0)
        return !partition.GetStatistics(m_selector - 1).empty() && MoveTo(index, 0);
    // With End() at 14, a forward entry starts looking at 11 and a backward one at 13.
    const uint32_t start = step > 0 ? hlvCSequentialStorage::kFirstRecord : partition.End() - 1;
    return MoveTo(index, partition.FindLive(start, step));
}

bool TableCursor::EnterNext(uint32_t index, int step) {
    // Index 0 is both the place before the first partition and the sign that none is left.
    // Partitions without a row to show are passed over.
    while ((index = m_table->NextIndex(index, step)) != 0)
        if (Enter(index, step)) return true;
    return false;
}

bool TableCursor::StepWithin(int step) {
    // Statistics have one row for each partition, so there is no step inside. The key tells
    // whether the index now belongs to another partition.
    if (m_selector != 0 || m_index == 0 || m_table->IndexOfKey(m_key) != m_index) return false;
    return MoveTo(m_index, m_table->Partition(m_index).FindLive(m_number + step, step));
}

bool TableCursor::SeekRecord(CEOID id) {
    hlvCSequentialStorage* partition = m_table->FindPartition(PartitionIndexOf(id));
    return partition && partition->IsLive(RecordNumberOf(id)) &&
           MoveTo(PartitionIndexOf(id), RecordNumberOf(id));
}

bool TableCursor::SeekKey(const CEPROPVAL* keys, uint16_t count) {
    if (!keys || count != 1 || !keys->HasValue()) return false;
    if (keys->Type() != kPropTypeLong && keys->Type() != kPropTypeULong) return false;
    // A key that names no field is taken for the only one that can be sought.
    const uint16_t field = PropField(keys->propId);
    if (field != 0 && field != PropField(m_table->KeyProperty())) return false;
    // A signed key is looked up by its unsigned bits: -1 seeks 0xFFFFFFFF.
    const uint32_t index = m_table->IndexOfKey(keys->value.u32);
    if (index == 0) return false;
    // Statistics that are not ready are reported by the read, too.
    if (m_selector != 0) MoveTo(index, 0);
    return Enter(index, 1);
}

hlvCSequentialStorage& TableCursor::CurrentPartition() {
    Require(m_index != 0 && m_table->IndexOfKey(m_key) == m_index, kVaultNotFound);
    return m_table->Partition(m_index);
}

CEOID TableCursor::Read(size_t count, const CEPROPID* ids, std::vector<CEPROPVAL>& values) {
    hlvCSequentialStorage& partition = CurrentPartition();
    if (m_selector != 0) {
        values = partition.GetStatistics(m_selector - 1);
        Require(!values.empty(), kVaultBadData);
        return CurrentId();
    }
    Require(partition.IsLive(m_number), kVaultNotFound);
    const ByteSpan record = partition.Read(m_number);
    const size_t fieldCount = m_table->Descriptor().properties.size();
    if (count == 0) ids = nullptr;
    // A count without identifiers asks for the first fields. Of 5 fields, 2 gives fields 1 and 2,
    // while 0 or 9 gives all five.
    if (!ids && (count == 0 || count > fieldCount)) count = fieldCount;
    for (size_t i = 0; i < count; ++i) {
        const size_t field = ids ? PropField(ids[i]) : i + 1;
        Require(field >= 1 && field <= fieldCount, kVaultInvalidArgument);
        values.push_back(GetSlot(record, field));
    }
    return CurrentId();
}

}  // namespace kest::filevault
