/*
 * Manages the tables of one volume: the stored list of them, their storages, and the cursors and
 * streams opened on them. The constructor loads the list, and Open then turns a table's identifier
 * into a storage shared by its users. m_openTables refers to storages only weakly, so it does not
 * keep one open; cursors and sessions do. Close flushes what is still open, saves the list and
 * reports changes that were lost on the way.
 */
#include "storage/filevault/vault_volume.h"

#include <fcntl.h>

#include <algorithm>

#include "platform/base/ascii.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/base/scope_guard.h"
#include "storage/common/failure.h"
#include "storage/filevault/vault_error.h"
#include "storage/storebridge/storebridge.h"

namespace kest::filevault {
namespace {

using storage::Require;

constexpr CeHandle kStreamHandleBits = 0x90000000;
constexpr uint32_t kMaxOpenTables = 64;
constexpr uint32_t kMaxCursors = 64;
constexpr uint32_t kMaxSelector = 15;
// A cursor handle keeps the table's number in its low 8 bits, the cursor's index in bits 8 to 13
// and the selector in bits 14 to 17. The limits 64 and 15 fill the last two exactly, so raising
// either needs new shifts.
constexpr int kCursorShift = 8;
constexpr int kSelectorShift = 14;

/// The identifiers of all records of a table of the engine. Fails rather than answer with some.
std::set<CEOID> ListRecords(const CEGUID& volume, const std::u16string& table) {
    using namespace storebridge;
    const CeHandle session = UdaCreateSession(&volume);
    Require(session != kInvalidCeHandle, kVaultBadData);
    const ScopeGuard closeSession([&] { UdaCloseHandle(session); });

    CEOID oid = 0;
    const CeHandle cursor =
        UdaOpenDatabase(session, &volume, &oid, table.c_str(), nullptr, 0, nullptr);
    Require(cursor != kInvalidCeHandle, kVaultDependentMissing);
    // Guards run in reverse order, so the cursor closes before its session.
    const ScopeGuard closeCursor([&] { UdaCloseHandle(cursor); });

    std::set<CEOID> records;
    for (CEOID id = UdaSeekDatabase(cursor, kSeekBeginning, 0, 0, nullptr); id != 0;
         id = UdaSeekDatabase(cursor, kSeekCurrent, 1, 0, nullptr))
        records.insert(id);
    // The walk has to end with kErrorSeek, which means that the last record was passed. After
    // another error the set would be incomplete, and BindTable would remove partitions whose
    // parents still exist.
    Require(GetLastError() == kErrorSeek, kVaultDependentMissing);
    return records;
}

template <class Map>
auto& HandleIn(Map& map, CeHandle handle) {
    const auto found = map.find(handle);
    Require(found != map.end(), kErrorInvalidHandle);
    return found->second;
}

}  // namespace

VaultVolume::VaultVolume(const CEGUID& guid, std::string path, uint32_t number, uint32_t mode)
    : m_guid(guid),
      m_path(std::move(path)),
      m_volumeBits(number << kVolumeNumberShift),
      m_mode(mode) {
    // The list is read even in create mode, because it names the tables whose files have to go.
    LoadList();
    if (!IsCreateMode()) return;
    for (const auto& [oid, table] : m_tables) DropFiles(table);
    m_tables.clear();
    m_tableCounter = 0;
    m_version = TableList().version;
    // LoadList has made the file if there was none, so there is one to remove.
    Require(::unlink(ListPath().c_str()) == 0, kVaultFileError);
}

void VaultVolume::LoadList() {
    // A new volume starts with an empty list. No lock is needed here: the engine holds the
    // volume file's lock, so no second program reaches the list.
    const UniqueFd created(::open(ListPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    Require(static_cast<bool>(created), kVaultFileError);
    const std::optional<Bytes> bytes = ReadWholeFile(ListPath());
    Require(bytes.has_value(), kVaultFileError);
    TableList list = TableList::Parse(*bytes);
    m_version = list.version;
    // The list holds no identifiers. Each load hands them out anew in list order, so they must not
    // be kept beyond the mount.
    for (TableDescriptor& table : list.tables) Register(std::move(table));
}

void VaultVolume::SaveList() const {
    // The loaded version is kept, since PathStem derives the names of existing files from it.
    TableList list{m_version};
    for (const auto& [oid, table] : m_tables) list.tables.push_back(table);
    Require(SafeReplace(ListPath(), list.Serialize()), kVaultFileError);
}

void VaultVolume::Close() {
    // Failures are collected rather than passed on at once, so that each stream gets its Close,
    // the references are dropped and the list is saved before the result is reported.
    // m_lostChanges adds what failed earlier in CloseSession.
    bool clean = true;
    for (auto& [handle, stream] : m_streams) clean &= storage::Succeeds([&] { stream.Close(); });
    clean &= storage::Succeeds([&] { Flush(); });
    m_streams.clear();
    m_cursors.clear();
    m_sessionTables.clear();
    SaveList();
    Require(clean && !m_lostChanges, kVaultFileError);
}

void VaultVolume::Flush() {
    for (const auto& [oid, open] : m_openTables)
        if (const auto table = open.storage.lock()) table->Flush();
}

CEOID VaultVolume::FindTable(CEOID oid, std::u16string_view name) const {
    // An identifier other than 0 decides alone, and the name is then ignored.
    if (oid != 0) return m_tables.contains(oid) ? oid : 0;
    for (const auto& [id, table] : m_tables)
        if (EqualsNoCase(table.Name(), name)) return id;
    return 0;
}

CEOID VaultVolume::Register(TableDescriptor table) {
    // The counter does not go back when a table is deleted, so its identifier is not given to
    // another during the mount.
    const CEOID oid = kTableOidBits | m_volumeBits | ++m_tableCounter;
    m_tables[oid] = std::move(table);
    return oid;
}

CEOID VaultVolume::CreateTable(TableDescriptor table) {
    Require(table.HasSafeName(), kVaultInvalidArgument);
    const CEOID oid = Register(std::move(table));
    // If the list cannot be saved, the table is taken out of memory again, and the caller's
    // failure matches what is registered.
    ScopeGuard undo([&] { m_tables.erase(oid); });
    SaveList();
    undo.Dismiss();
    return oid;
}

void VaultVolume::DeleteTable(CEOID oid) {
    // Entries of closed tables must go first, or they would still count as open. An open table
    // blocks the deletion even if it is a different one.
    ForgetClosedTables();
    Require(m_openTables.empty(), kVaultTablesOpen);
    Require(m_tables.contains(oid), kVaultInvalidArgument);
    DropFiles(m_tables[oid]);
    m_tables.erase(oid);
}

std::string VaultVolume::PathStem(const TableDescriptor& table) const {
    const std::string name = Utf16ToHostName(table.Name());
    // With m_path "/a/b", table "t" has the stem "/a/b.t". Version 0 leaves the volume's own name
    // out.
    if (m_version > 0) return m_path + "." + name;
    return std::string(FolderPart(m_path)) + name;
}

void VaultVolume::DropFiles(const TableDescriptor& table) const {
    // A table that cannot be opened has never had any.
    if (hlvCVolumeStorage::Supports(table)) hlvCVolumeStorage(table, PathStem(table), true).Drop();
}

void VaultVolume::BindTable(CEOID oid, std::u16string_view specification,
                            const std::u16string& parentTable) {
    // This comes before Open, which builds the storage from this descriptor.
    m_tables.at(oid).specification = specification;
    ForgetClosedTables();
    if (IsCreateMode() || m_openTables.contains(oid)) return;

    const std::shared_ptr<hlvCVolumeStorage> table = Open(oid);
    // Only a recovered table is compared with its parents. With partitions 1, 2 and 3 and parent
    // records 1 and 3, partition 2 is removed.
    if (!table->WasRecovered() || parentTable.empty()) return;
    const std::set<CEOID> parents = ListRecords(m_guid, parentTable);
    for (const uint32_t key : table->Keys())
        if (!parents.contains(key)) table->RemovePartition(key);
}

void VaultVolume::RemoveChildren(CEOID oid, uint32_t parent) { Open(oid)->RemovePartition(parent); }

void VaultVolume::ForgetClosedTables() {
    std::erase_if(m_openTables, [](const auto& entry) { return entry.second.storage.expired(); });
}

std::shared_ptr<hlvCVolumeStorage> VaultVolume::Open(CEOID oid) {
    // Once expired entries are gone, an entry found below has a living storage to lock, and the
    // numbers of closed tables are free again.
    ForgetClosedTables();
    if (m_openTables.contains(oid)) return m_openTables[oid].storage.lock();

    // Takes the lowest free number, as it becomes part of the cursor handles: with 0, 1 and 3 in
    // use it is 2.
    uint32_t number = 0;
    while (std::ranges::any_of(m_openTables, [&](auto& e) { return e.second.number == number; }))
        ++number;
    Require(number < kMaxOpenTables, kErrorTooManyOpenFiles);
    const TableDescriptor& descriptor = m_tables.at(oid);
    auto table =
        std::make_shared<hlvCVolumeStorage>(descriptor, PathStem(descriptor), IsCreateMode());
    // Create mode ends with the first table opened. Later opens pass false, and BindTable no
    // longer returns early because of the mode.
    m_mode = kOpenAlways;
    m_openTables[oid] = {table, number};
    return table;
}

CeHandle VaultVolume::OpenCursor(CeHandle session, CEOID oid, uint32_t selector) {
    Require(selector <= kMaxSelector, kVaultInvalidArgument);
    const std::shared_ptr<hlvCVolumeStorage> table = Open(oid);
    // The indices in use are read back from the handles of this table's cursors, whatever their
    // selector.
    std::set<uint32_t> usedIndices;
    for (const auto& [handle, cursor] : m_cursors)
        if (cursor.Table() == table) usedIndices.insert(handle >> kCursorShift & (kMaxCursors - 1));
    uint32_t index = 0;
    while (usedIndices.contains(index)) ++index;
    Require(index < kMaxCursors, kErrorTooManyOpenFiles);

    // Selector 3, index 2 and table number 5 contribute 0xC000 | 0x200 | 5 = 0xC205.
    const CeHandle handle = kOwnHandleBit | m_volumeBits | selector << kSelectorShift |
                            index << kCursorShift | m_openTables[oid].number;
    m_cursors.try_emplace(handle, table, oid, selector);
    // The session holds the table too, so it stays open after its last cursor closes, until
    // CloseSession.
    m_sessionTables[session].insert(table);
    return handle;
}

CeHandle VaultVolume::OpenStream(CeHandle cursor, uint32_t key, uint32_t access) {
    CeHandle handle = kStreamHandleBits | m_volumeBits | 1;
    while (m_streams.contains(handle)) ++handle;
    m_streams.try_emplace(handle, GetCursor(cursor).Table(), key, access);
    return handle;
}

TableCursor& VaultVolume::GetCursor(CeHandle handle) { return HandleIn(m_cursors, handle); }

PartitionStream& VaultVolume::GetStream(CeHandle handle) { return HandleIn(m_streams, handle); }

void VaultVolume::CloseSession(CeHandle session) {
    // Extracting keeps the references alive in `closing` until the function returns. The loop
    // takes them by reference, since a copy would raise the count and hide that a table is on its
    // last one.
    const auto closing = m_sessionTables.extract(session);
    if (!closing) return;
    // A table that closes now syncs here, so that its failure is kept for the unmount to report.
    for (const std::shared_ptr<hlvCVolumeStorage>& table : closing.mapped())
        if (table.use_count() == 1) m_lostChanges |= !storage::Succeeds([&] { table->Flush(); });
}

bool VaultVolume::CloseHandle(CeHandle handle) {
    auto stream = m_streams.extract(handle);
    // A header that cannot be written now is tried again when the table closes.
    if (stream) storage::Succeeds([&] { stream.mapped().Close(); });
    // A stream's handle answers true even when its Close failed; false means that the handle is
    // neither a stream nor a cursor.
    return stream || m_cursors.erase(handle) != 0;
}

}  // namespace kest::filevault
