#include "storage/filevault/volume_storage.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/base/ce_codec.h"
#include "platform/base/file_io.h"
#include "platform/base/number_text.h"
#include "platform/base/safe_file.h"
#include "platform/base/scope_guard.h"
#include "storage/common/failure.h"
#include "storage/filevault/slots.h"
#include "storage/filevault/vault_error.h"

namespace kest::filevault {
namespace {

using storage::Require;

constexpr uint32_t kMaxPartitionIndex = 0xFFF;
constexpr size_t kMaxOpenFiles = 8;
constexpr size_t kCatalogueEntrySize = 8;
constexpr char kCatalogueExtension[] = ".dat";
constexpr char kMarkerExtension[] = ".r";

bool IsKeyType(CEPROPID id) {
    return PropType(id) == kPropTypeLong || PropType(id) == kPropTypeULong;
}

Bytes MakeBlankRecord(const storage::PropertyList& properties) {
    Bytes record((properties.size() + 1) * kSlotSize);
    for (size_t field = 1; field <= properties.size(); ++field) {
        const CEPROPID untyped = MakePropId(static_cast<uint16_t>(field), 0);
        const storage::Property* property = FindField(properties, untyped);
        SetSlot(record, field,
                {.propId = property ? property->id : untyped, .flags = kPropNotFound});
    }
    return record;
}

void RemoveFile(const Path& file) {
    Require(::unlink(file.c_str()) == 0 || errno == ENOENT, kVaultFileError);
}

}  // namespace

bool hlvCVolumeStorage::Supports(const TableDescriptor& table) {
    const SORTORDERSPECEX& first = table.info.sortOrders[0];
    const size_t keyField = PropField(first.propIds[0]);
    return table.HasSafeName() && (table.info.flags & kDbValidSortOrders) && first.propCount == 1 &&
           IsKeyType(first.propIds[0]) && keyField >= 1 && keyField <= table.properties.size();
}

hlvCVolumeStorage::hlvCVolumeStorage(const TableDescriptor& table, std::string pathStem,
                                     bool discard)
    : m_table(table),
      m_stem(std::move(pathStem)),
      m_statistics(table.specification),
      m_blankRecord(MakeBlankRecord(table.properties)) {
    Require(Supports(table), kVaultInvalidArgument);
    const bool wasLeftOpen = ClaimMarker();
    ScopeGuard leaveClean([&] {
        if (!wasLeftOpen) ::unlink((m_stem + kMarkerExtension).c_str());
    });
    LoadCatalogue(discard);
    if (wasLeftOpen && !discard) Recover();
    leaveClean.Dismiss();
}

hlvCVolumeStorage::~hlvCVolumeStorage() {
    // When the headers cannot be written the marker stays, and the next open rebuilds them.
    if (storage::Succeeds([&] { Flush(); })) ::unlink((m_stem + kMarkerExtension).c_str());
}

/// Returns whether the marker was there before.
bool hlvCVolumeStorage::ClaimMarker() {
    const std::string path = m_stem + kMarkerExtension;
    const bool existed = ::access(path.c_str(), F_OK) == 0;
    m_marker.Reset(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    Require(bool(m_marker), kVaultFileError);
    Require(::flock(m_marker.Get(), LOCK_EX | LOCK_NB) == 0, kVaultAlreadyOpen);
    return existed;
}

void hlvCVolumeStorage::LoadCatalogue(bool discard) {
    const std::optional<Bytes> stored = ReadWholeFile(m_stem + kCatalogueExtension);
    Require(stored || errno == ENOENT, kVaultFileError);
    ByteReader in(stored ? ByteSpan(*stored) : ByteSpan());
    while (in.Remaining() >= kCatalogueEntrySize) {
        const uint32_t key = in.ReadU32();
        const uint32_t index = in.ReadU32();
        if (discard) {
            DeleteFiles(key);
            continue;
        }
        Require(index >= 1 && index <= kMaxPartitionIndex && !m_partitions.contains(index) &&
                    !m_indexByKey.contains(key),
                kVaultBadData);
        std::unique_ptr<hlvCSequentialStorage> partition = MakePartition(key);
        if (!partition->Load()) continue;
        partition->ReleaseFile();
        m_partitions[index] = std::move(partition);
        m_indexByKey[key] = index;
    }
    if (!stored || stored->size() != m_partitions.size() * kCatalogueEntrySize) SaveCatalogue();
}

void hlvCVolumeStorage::SaveCatalogue() const {
    ByteWriter out;
    for (const auto& [index, partition] : m_partitions) {
        out.WriteU32(partition->Key());
        out.WriteU32(index);
    }
    Require(SafeReplace(m_stem + kCatalogueExtension, out.Data()), kVaultFileError);
}

void hlvCVolumeStorage::Recover() {
    const auto recoverAll = [&] {
        for (const auto& [index, partition] : m_partitions) Partition(index).Recover();
    };
    Require(storage::Succeeds(recoverAll), kVaultRecoveryFailed);
    m_recovered = true;
}

Path hlvCVolumeStorage::PartitionPath(uint32_t key, const char* extension) const {
    return StringPrintf("%s_%08x.%s", m_stem.c_str(), key, extension);
}

std::unique_ptr<hlvCSequentialStorage> hlvCVolumeStorage::MakePartition(uint32_t key) const {
    return std::make_unique<hlvCSequentialStorage>(PartitionPath(key, "db"), key, RecordSize(),
                                                   m_statistics);
}

void hlvCVolumeStorage::DeleteFiles(uint32_t key) const {
    RemoveFile(PartitionPath(key, "db"));
    RemoveFile(PartitionPath(key, "log"));
}

uint32_t hlvCVolumeStorage::IndexOfKey(uint32_t key) const {
    const auto found = m_indexByKey.find(key);
    return found == m_indexByKey.end() ? 0 : found->second;
}

uint32_t hlvCVolumeStorage::CreateIfMissing(uint32_t key) {
    Require(key != 0, kVaultInvalidArgument);
    if (const uint32_t known = IndexOfKey(key)) return known;
    uint32_t index = 1;
    while (m_partitions.contains(index)) ++index;
    Require(index <= kMaxPartitionIndex, kVaultFileError);

    m_partitions[index] = MakePartition(key);
    ScopeGuard undo([&] {
        ::unlink(m_partitions[index]->FilePath().c_str());
        m_partitions.erase(index);
    });
    Partition(index).Reset();
    SaveCatalogue();
    undo.Dismiss();
    return m_indexByKey[key] = index;
}

uint32_t hlvCVolumeStorage::NextIndex(uint32_t index, int step) const {
    if (step > 0) {
        const auto above = m_partitions.upper_bound(index);
        return above == m_partitions.end() ? 0 : above->first;
    }
    const auto notBelow = m_partitions.lower_bound(index);
    return notBelow == m_partitions.begin() ? 0 : std::prev(notBelow)->first;
}

std::vector<uint32_t> hlvCVolumeStorage::Keys() const {
    std::vector<uint32_t> keys;
    for (const auto& [key, index] : m_indexByKey) keys.push_back(key);
    return keys;
}

hlvCSequentialStorage* hlvCVolumeStorage::FindPartition(uint32_t index) {
    const auto found = m_partitions.find(index);
    if (found == m_partitions.end()) return nullptr;
    if (std::ranges::find(m_recentlyUsed, index) == m_recentlyUsed.end())
        m_recentlyUsed.push_back(index);
    if (m_recentlyUsed.size() > kMaxOpenFiles) {
        const auto oldest = m_partitions.find(m_recentlyUsed.front());
        if (oldest != m_partitions.end()) oldest->second->ReleaseFile();
        m_recentlyUsed.pop_front();
    }
    return found->second.get();
}

hlvCSequentialStorage& hlvCVolumeStorage::Partition(uint32_t index) {
    hlvCSequentialStorage* partition = FindPartition(index);
    Require(partition, kVaultBadData);
    return *partition;
}

uint32_t hlvCVolumeStorage::KeyAmong(std::span<const CEPROPVAL> values) const {
    for (const CEPROPVAL& value : values) {
        if (PropField(value.propId) == PropField(KeyProperty()) && IsKeyType(value.propId) &&
            value.HasValue())
            return value.value.u32;
    }
    return 0;
}

CEOID hlvCVolumeStorage::Write(CEOID id, std::span<const CEPROPVAL> values) {
    const auto isStorable = [&](const CEPROPVAL& value) {
        const size_t field = PropField(value.propId);
        return field >= 1 && field <= m_table.properties.size() &&
               (!value.HasValue() || ScalarPropSize(value.Type()) != 0);
    };
    Require(!values.empty() && std::ranges::all_of(values, isStorable), kVaultInvalidArgument);

    const uint32_t index = id != 0 ? PartitionIndexOf(id) : CreateIfMissing(KeyAmong(values));
    hlvCSequentialStorage& partition = Partition(index);
    const bool isNew = RecordNumberOf(id) == 0;
    const uint32_t number = isNew ? partition.End() : RecordNumberOf(id);
    Require(isNew || partition.IsLive(number), kVaultFileError);

    Bytes record = isNew ? m_blankRecord : ToBytes(partition.Read(number));
    for (const CEPROPVAL& value : values) {
        const size_t field = PropField(value.propId);
        SetSlot(record, field, value.HasValue() ? value : GetSlot(m_blankRecord, field));
    }
    partition.Write(number, record);
    return RecordId(index, number);
}

void hlvCVolumeStorage::RemovePartition(uint32_t key) {
    const uint32_t index = IndexOfKey(key);
    if (index == 0) return;
    DeleteFiles(key);
    m_partitions.erase(index);
    m_indexByKey.erase(key);
    SaveCatalogue();
}

void hlvCVolumeStorage::Flush() {
    for (const auto& [index, partition] : m_partitions) Partition(index).Flush();
}

void hlvCVolumeStorage::Drop() {
    for (const uint32_t key : Keys()) RemovePartition(key);
    RemoveFile(m_stem + kCatalogueExtension);
}

}  // namespace kest::filevault
