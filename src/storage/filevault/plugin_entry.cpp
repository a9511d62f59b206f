// Filevault as Storebridge sees it: the entries of the plug-in table.

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/base/ascii.h"
#include "platform/base/ce_codec.h"
#include "storage/common/failure.h"
#include "storage/filevault/vault_error.h"
#include "storage/filevault/vault_volume.h"
#include "storage/storebridge/plugin.h"

namespace kest::filevault {
namespace {

using namespace storage;

constexpr uint16_t kSelectorKeyFlags = 0xFF00;
// A session handle made here has the two top bits set. The counter takes up to 22 of the other 30
// bits, which leaves 8 for the volume number, so kMaxVolumes must not exceed 256.
constexpr CeHandle kOwnSessionBits = 0xC0000000;
constexpr uint32_t kOwnSessionLimit = 1 << 22;

// One slot of the volume table. `count` is the number of successful mounts not yet undone; 0 marks
// the slot as free and goes with a null volume.
struct Mount {
    std::unique_ptr<VaultVolume> volume;
    int count = 0;
    uint32_t ownSessions = 0;
};

// A snapshot of table identifiers taken when the enumeration starts. Tables created later do not
// appear, and one deleted meanwhile is still returned.
struct Enumeration {
    CEGUID volume;
    std::deque<CEOID> tables;
};

// The state shared by all entries. Sessions and enumerations name their volume by GUID and are
// dropped when it is unmounted. Parent names are kept by table name alone, without regard to case
// or volume, and outlive an unmount.
struct Registries {
    std::array<Mount, kMaxVolumes> mounts;  ///< By volume number.
    std::map<CeHandle, CEGUID> sessions;
    std::map<CeHandle, Enumeration> enumerations;
    std::map<std::u16string, std::u16string, LessNoCase> parentTables;
};

Registries& State() { return ProcessWide<Registries>(); }

// A null GUID matches nothing. The slots lie in a fixed array, so the pointer stays valid while
// others are mounted or unmounted.
Mount* FindMount(const CEGUID* guid) {
    for (Mount& mount : State().mounts)
        if (guid && mount.volume && mount.volume->GetGuid() == *guid) return &mount;
    return nullptr;
}

// `error` lets an entry choose its own code for a volume that is not mounted.
VaultVolume& VolumeAt(const CEGUID* guid, uint32_t error = kErrorInvalidParameter) {
    const Mount* mount = FindMount(guid);
    Require(mount, error);
    return *mount->volume;
}

// The volume number inside the handle leads straight to the slot, without a search through the
// volumes for their cursors and streams.
VaultVolume& VolumeOf(CeHandle handle) {
    VaultVolume* volume = State().mounts[VolumeNumberOf(handle)].volume.get();
    Require(volume, kErrorInvalidHandle);
    return *volume;
}

TableCursor& CursorAt(CeHandle handle) { return VolumeOf(handle).GetCursor(handle); }
PartitionStream& StreamAt(CeHandle handle) { return VolumeOf(handle).GetStream(handle); }

/// For the entries that report every failure alike.
template <class Work>
bool SucceedsOr(uint32_t error, Work work) {
    // FailWith runs after the work has failed, so its code replaces the more exact one.
    return Succeeds(work) || FailWith(error);
}

bool MountVolume(const CEGUID* guid, const char16_t* path, const CEVOLUMEOPTIONS*, uint32_t mode) {
    return SucceedsOr(kErrorAlreadyExists, [&] {
        // A GUID that is mounted already only gets a higher count; the path and mode of the later
        // call are not looked at.
        Mount* mount = FindMount(guid);
        if (!mount) {
            // Takes the first free slot and fails if there is none. Its index becomes the volume
            // number.
            mount = std::ranges::find(State().mounts, 0, &Mount::count);
            Require(mount != State().mounts.end());
            const auto number = static_cast<uint32_t>(mount - State().mounts.data());
            std::error_code error;
            // Made absolute so that a later change of working directory cannot move the volume.
            // The overload with an error code returns an empty path where the other would throw.
            const Path file = std::filesystem::absolute(Utf16ToHostName(ViewOrEmpty(path)), error);
            mount->volume = std::make_unique<VaultVolume>(Deref(guid), file, number, mode);
        }
        // Counted last: if the volume cannot be opened, the slot still has count 0 and can be used
        // again.
        ++mount->count;
    });
}

bool UnmountVolume(const CEGUID* guid) {
    Mount* mount = FindMount(guid);
    // An unknown volume counts as unmounted. After two mounts, the first call lowers the count
    // from 2 to 1 and returns here, and the second goes on to close the volume.
    if (!mount || --mount->count > 0) return true;
    std::erase_if(State().sessions, [&](const auto& entry) { return entry.second == *guid; });
    std::erase_if(State().enumerations, [&](const auto& e) { return e.second.volume == *guid; });
    // The slot is emptied before Close runs, so it is free again even when closing fails. The
    // volume itself lives until the end of the expression.
    return Succeeds([&] { std::exchange(*mount, {}).volume->Close(); });
}

bool Flush(const CEGUID* guid) {
    return Succeeds([&] { VolumeAt(guid, kVaultNotFound).Flush(); });
}

CEOID CreateDatabase(const CEGUID* guid, const CEDBASEINFOEX* info, uint32_t count,
                     const CEPROPSPEC* specs) {
    return Guarded([&] {
        VaultVolume& volume = VolumeAt(guid, kErrorNotFound);
        return volume.CreateTable(
            TableDescriptor::Create(Deref(info), CopyProperties(count, specs)));
    });
}

bool DeleteDatabase(const CEGUID* guid, CEOID oid) {
    return SucceedsOr(kErrorSharingViolation, [&] { VolumeAt(guid).DeleteTable(oid); });
}

bool BindTable(const CEGUID* guid, CEOID* oid, const char16_t* name, const char16_t* functions) {
    return Succeeds([&] {
        VaultVolume& volume = VolumeAt(guid, kErrorNotFound);
        const CEOID table = volume.FindTable(oid ? *oid : 0, ViewOrEmpty(name));
        Require(table != 0, kVaultNotFound);
        // Tells a caller that gave only a name which table was found.
        Report(oid, table);
        // The parent is looked up at this moment, so SetDependentDatabase has to come before the
        // table is bound. A table without a parent is bound with an empty name.
        const auto parent = State().parentTables.find(volume.Tables().at(table).Name());
        volume.BindTable(table, ViewOrEmpty(functions),
                         parent == State().parentTables.end() ? u"" : parent->second);
    });
}

bool SetDependentDatabase(const char16_t* table, const char16_t* parent) {
    return Succeeds([&] {
        // A missing name, or a table named as its own parent, is ignored and still reported as
        // success. A later parent for the same table replaces the earlier one.
        if (table && parent && !EqualsNoCase(table, parent)) State().parentTables[table] = parent;
    });
}

bool OnFindFirstDatabase(CeHandle handle, const CEGUID* guid, uint32_t type) {
    return Succeeds([&] {
        const VaultVolume& volume = VolumeAt(guid);
        // Assigning starts afresh if the handle already had an enumeration. Type 0 selects the
        // tables of every type.
        Enumeration& enumeration = State().enumerations[handle] = {*guid};
        for (const auto& [oid, table] : volume.Tables())
            if (type == 0 || table.info.type == type) enumeration.tables.push_back(oid);
    });
}

CEOID FindNextDatabase(CeHandle handle, CEGUID* volume) {
    return Guarded([&] {
        // Tested first because operator[] would create an empty enumeration for an unknown handle,
        // which would then look like one that has ended.
        Require(State().enumerations.contains(handle));
        Enumeration& enumeration = State().enumerations[handle];
        // An exhausted enumeration stays registered until CloseHandle or an unmount removes it, so
        // further calls give the same error.
        Require(!enumeration.tables.empty(), kErrorNoMoreItems);
        const CEOID next = enumeration.tables.front();
        enumeration.tables.pop_front();
        if (volume) *volume = enumeration.volume;
        return next;
    });
}

bool OidGetInfo(const CEGUID* guid, CEOID oid, CEOIDINFOEX* info) {
    return Succeeds([&] {
        const auto& tables = VolumeAt(guid).Tables();
        Require(tables.contains(oid) && info);
        info->objectType = kObjectTypeDatabase;
        info->database = tables.at(oid).info;
    });
}

void OnCreateSession(CeHandle session, const CEGUID* guid) {
    // The entry returns nothing, so the result is dropped. For an unknown volume no session is
    // recorded; a known session is simply assigned again.
    Succeeds([&] { State().sessions[session] = VolumeAt(guid).GetGuid(); });
}

CeHandle CreateOwnSession(const CEGUID* guid) {
    const auto create = [&] {
        Mount& mount = Deref(FindMount(guid));
        const auto number = static_cast<uint32_t>(&mount - State().mounts.data());
        // The counter starts again at 0 after 4,194,304 sessions of one mount. The volume number
        // in the low part tells the sessions of different volumes apart.
        const CeHandle session =
            kOwnSessionBits | (mount.ownSessions++ % kOwnSessionLimit) * kMaxVolumes | number;
        OnCreateSession(session, guid);
        return session;
    };
    return Guarded(create, kInvalidCeHandle);
}

// Handles of three kinds arrive here. Cursors and streams belong to the volume and give true. An
// enumeration or a session is cleaned up too, but the result is then false.
bool CloseHandle(CeHandle handle) {
    VaultVolume* owner = State().mounts[VolumeNumberOf(handle)].volume.get();
    if (owner && owner->CloseHandle(handle)) return true;
    State().enumerations.erase(handle);
    // A session that is still recorded has a mounted volume, because UnmountVolume erases the
    // sessions of the volume it closes. That is why the mount is used without a test.
    if (const auto session = State().sessions.extract(handle))
        FindMount(&session.mapped())->volume->CloseSession(handle);
    return false;
}

CeHandle OpenDatabase(CeHandle session, const CEGUID* guid, CEOID* oid, const char16_t* name,
                      const SORTORDERSPECEX* sort, uint32_t, CENOTIFYREQUEST*) {
    // Remains the result if any step below fails.
    CeHandle handle = kInvalidCeHandle;
    SucceedsOr(kErrorInvalidParameter, [&] {
        VaultVolume& volume = VolumeAt(guid);
        const CEOID table = volume.FindTable(oid ? *oid : 0, ViewOrEmpty(name));
        Require(table != 0);
        // Key flags from 0xFF00 upwards carry a selector in their low byte: 0xFF02 gives 2. Lower
        // flags, or no sort order, give 0.
        const bool hasSelector = sort && sort->keyFlags >= kSelectorKeyFlags;
        // Recorded before the cursor is opened, so that CloseHandle can later find the volume for
        // this session, even if it was not announced through OnCreateSession.
        OnCreateSession(session, guid);
        handle =
            volume.OpenCursor(session, table, hasSelector ? sort->keyFlags - kSelectorKeyFlags : 0);
        Report(oid, table);
    });
    return handle;
}

bool GetDbInformation(CeHandle database, BY_HANDLE_DB_INFORMATION* info) {
    return Succeeds([&] {
        const TableCursor& cursor = CursorAt(database);
        Deref(info).volume = {};
        info->oid = cursor.TableOid();
        info->database = cursor.Table()->Descriptor().info;
    });
}

bool GetDatabaseProps(CeHandle database, uint16_t* count, const CEPROPID* ids, CEPROPSPEC* specs) {
    return Succeeds([&] {
        DescribeProperties(CursorAt(database).Table()->Descriptor().properties, Deref(count), ids,
                           specs);
    });
}

// Returns 0 on failure, with kErrorSeek whatever the cause was.
CEOID Seek(CeHandle database, uint32_t type, uintptr_t value, uint16_t valueCount, uint32_t*) {
    CEOID reached = 0;
    SucceedsOr(kErrorSeek, [&] { reached = CursorAt(database).Seek(type, value, valueCount); });
    return reached;
}

// `count` goes in as the number of identifiers and comes back as the number of values;
// `bufferSize` comes back as the size needed.
CEOID ReadRecord(CeHandle database, uint32_t, uint16_t* count, const CEPROPID* ids,
                 uint8_t** buffer, uint32_t* bufferSize) {
    return Guarded([&] {
        Require(count && bufferSize, kVaultInvalidArgument);
        std::vector<CEPROPVAL> values;
        const CEOID id = CursorAt(database).Read(*count, ids, values);
        *count = static_cast<uint16_t>(values.size());
        const auto needed = static_cast<uint32_t>(PackedPropsSize(values));
        // The needed size is stored even if the buffer is too small. A caller with 100 bytes for a
        // record of 240 gets kErrorInsufficientBuffer and 240, and can call again with enough
        // room.
        const bool fits = std::exchange(*bufferSize, needed) >= needed;
        // Without a place for the buffer, or with identifiers but a null buffer, this is a
        // question about the size and succeeds without data. A null buffer without identifiers
        // gets newly allocated memory instead.
        if (!buffer || (!*buffer && ids)) return id;
        if (*buffer)
            Require(fits, kErrorInsufficientBuffer);
        else
            *buffer = storebridge::AllocateRecordMemory(needed);
        PackProps(values, *buffer);
        return id;
    });
}

CEOID WriteRecord(CeHandle database, CEOID record, uint16_t count, const CEPROPVAL* values) {
    return Guarded([&] { return CursorAt(database).Table()->Write(record, Array(values, count)); });
}

bool DeleteRecord(CeHandle database, CEOID id) {
    return Succeeds([&] {
        // A record identifier holds the partition index and the record number. The cursor only
        // leads to the table; its position plays no part.
        CursorAt(database).Table()->Partition(PartitionIndexOf(id)).Delete(RecordNumberOf(id));
    });
}

bool RemoveChildren(CeHandle session, const char16_t* tableName, CEOID parent) {
    const auto known = State().sessions.find(session);
    if (known == State().sessions.end()) return false;
    // The mount exists for the reason given in CloseHandle.
    VaultVolume& volume = *FindMount(&known->second)->volume;
    const CEOID table = volume.FindTable(0, ViewOrEmpty(tableName));
    return table != 0 && Succeeds([&] { volume.RemoveChildren(table, parent); });
}

CeHandle OpenStream(CeHandle database, CEPROPID key, uint32_t access) {
    return Guarded([&] { return VolumeOf(database).OpenStream(database, key, access); },
                   kInvalidCeHandle);
}

bool StreamRead(CeHandle stream, uint8_t* buffer, uint32_t count, uint32_t* read) {
    // Cleared first, so a failed read reports 0 bytes.
    Report(read, 0);
    return Succeeds(
        [&] { Report(read, static_cast<uint32_t>(StreamAt(stream).Read(Array(buffer, count)))); });
}

bool StreamWrite(CeHandle stream, const uint8_t* buffer, uint32_t count, uint32_t* written) {
    const bool done = Succeeds([&] { StreamAt(stream).Write(Array(buffer, count)); });
    // All or nothing: a successful write reports the full count, including bytes that the stream
    // still holds back as part of an unfinished record.
    Report(written, done ? count : 0);
    return done;
}

CEGUID* GetIdentifier(CEGUID* identifier) {
    if (identifier) *identifier = *Guid::Parse("3E8A41C7-5D02-4B9E-A6F3-71C9D0582E4B");
    return identifier;
}

uint32_t GetCapabilities() {
    return storebridge::kProviderReadsWholeRecords | storebridge::kProviderStreamsByKey;
}

/// Records reach their files at once, so a transaction has nothing to begin or to end.
bool LetTransactionPass(CeHandle, uint32_t) { return true; }

}  // namespace
}  // namespace kest::filevault

// Assigns the whole table, so an entry not named here becomes null or zero whatever it held
// before. Identifiers and handles are claimed by range alone, without a look at the registries, so
// a stale one is still directed here and fails in its entry.
bool kest::storebridge::PluggableStorageEntry(PluginTable* table) {
    using namespace filevault;
    if (!table) return FailWith(kErrorInvalidParameter);
    *table = {
        .mount = MountVolume,
        .unmount = UnmountVolume,
        .createDatabase = CreateDatabase,
        .onFindFirstDatabase = OnFindFirstDatabase,
        .findNextDatabase = FindNextDatabase,
        .oidGetInfo = OidGetInfo,
        .createOwnSession = CreateOwnSession,
        .onCreateSession = OnCreateSession,
        .closeHandle = CloseHandle,
        .onBeginTransaction = LetTransactionPass,
        .onEndTransaction = LetTransactionPass,
        .deleteDatabase = DeleteDatabase,
        .openDatabase = OpenDatabase,
        .readRecord = ReadRecord,
        .writeRecord = WriteRecord,
        .deleteRecord = DeleteRecord,
        .seek = Seek,
        .getDbInformation = GetDbInformation,
        .getDatabaseProps = GetDatabaseProps,
        .reserved = [](auto...) { return true; },
        .flush = Flush,
        .removeChildren = RemoveChildren,
        .ownsOid = [](CEOID oid) { return oid >= kTableOidBits; },
        .ownsHandle = [](CeHandle handle) { return handle >= kOwnHandleBit; },
        .getIdentifier = GetIdentifier,
        .getCapabilities = GetCapabilities,
        .openStream = OpenStream,
        .streamRead = StreamRead,
        .streamWrite = StreamWrite,
        .streamSeek = [](auto...) { return FailWith(kErrorNotSupported); },
        .streamSaveChanges = [](auto...) { return FailWith(kErrorNotSupported); },
        .bindTable = BindTable,
        .setDependentDatabase = SetDependentDatabase,
    };
    return true;
}
