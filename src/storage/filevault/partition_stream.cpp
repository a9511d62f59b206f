/*
 * Carries one partition in or out as a flat run of bytes that starts with eight little-endian
 * bytes of time. An object either reads or writes, as fixed at construction. Reading moves a
 * position over the records; writing collects bytes until the time, and then each whole record, is
 * complete. A writer must end with Close, which puts the received time in place and flushes.
 */
#include "storage/filevault/partition_stream.h"

#include <cstdint>
#include <utility>

#include "platform/base/byte_order.h"
#include "platform/base/scope_guard.h"
#include "storage/common/failure.h"
#include "storage/filevault/slots.h"
#include "storage/filevault/vault_error.h"

namespace kest::filevault {
namespace {

using storage::Require;

constexpr size_t kTimeSize = sizeof(uint64_t);

}  // namespace

PartitionStream::PartitionStream(std::shared_ptr<hlvCVolumeStorage> table, uint32_t key,
                                 uint32_t access)
    : m_table(std::move(table)), m_key(key), m_access(access) {
    Require(access == kAccessRead || access == kAccessWrite, kVaultInvalidArgument);
    m_table->CreateIfMissing(key);
    // Emptied before the time is read, so a writer that never receives a time sets the mark of the
    // fresh partition again in Close.
    if (access == kAccessWrite) Partition().Reset();
    m_time = Partition().GetTimeMark();
}

// The index is looked up by key on each call and not kept; 0 means that the table has no partition
// for the key.
hlvCSequentialStorage& PartitionStream::Partition() {
    const uint32_t index = m_table->IndexOfKey(m_key);
    Require(index != 0, kVaultNotOpen);
    return m_table->Partition(index);
}

// The first read must have room for the whole time: 7 bytes fail, 8 return the time alone, 100
// return it with up to 92 bytes of records. Later reads return 0 at the end.
size_t PartitionStream::Read(std::span<uint8_t> target) {
    Require(m_access == kAccessRead, kVaultInvalidArgument);
    const size_t timeSize = m_timeHasPassed ? 0 : kTimeSize;
    Require(target.size() >= timeSize, kVaultReadTooShort);
    if (!m_timeHasPassed) StoreLittle(target.data(), m_time.Ticks());
    const size_t count = Partition().ReadBytes(m_position, target.subspan(timeSize));
    // Set only after the records were read, so a failed first read can be repeated and delivers
    // the time again.
    m_timeHasPassed = true;
    m_position += count;
    return timeSize + count;
}

void PartitionStream::Write(ByteSpan bytes) {
    Require(m_access == kAccessWrite, kVaultInvalidArgument);
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
    ByteSpan rest = m_pending;
    // `rest` is a view into m_pending. The guard copies what is left on every way out, the early
    // return and a failing Append included.
    const ScopeGuard keepRest([&] { m_pending = ToBytes(rest); });
    if (!m_timeHasPassed) {
        if (rest.size() < kTimeSize) return;
        m_time = FileTime::FromTicks(LoadLittle<uint64_t>(rest.data()));
        m_timeHasPassed = true;
        rest = rest.subspan(kTimeSize);
    }
    // With records of 16 bytes, a first write of 30 takes 8 for the time, stores one record and
    // keeps 6. `rest` moves on before Append runs, so a record that fails is not tried again.
    for (const size_t size = m_table->RecordSize(); rest.size() >= size;)
        Append(std::exchange(rest, rest.subspan(size)).first(size));
}

void PartitionStream::Append(ByteSpan stored) {
    // Works on a copy because the key slot is overwritten: records streamed out of one partition
    // can be written under the key of another.
    Bytes record = ToBytes(stored);
    const CEPROPID key = m_table->KeyProperty();
    SetSlot(record, PropField(key), {.propId = key, .value = {.u32 = m_key}});
    hlvCSequentialStorage& partition = Partition();
    partition.Write(partition.End(), record);
}

void PartitionStream::Close() {
    if (m_access != kAccessWrite) return;
    Partition().SetTimeMark(m_time);
    Partition().Flush();
}

}  // namespace kest::filevault
