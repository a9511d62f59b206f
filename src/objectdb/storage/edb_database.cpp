/*
 * Keeps one session on a mounted volume and serves the tables, transactions and cursors that
 * depend on it. Mount obtains the volume id and then creates the session; Clone shares the volume
 * and its unmount guard but opens a session of its own. Tables are matched by name with the
 * databases of the volume, bound once and then served from m_tables. Close undoes all of this in a
 * fixed order, and the database that holds the last reference to the guard unmounts the volume.
 */
#include "objectdb/storage/edb_database.h"

#include <cstdint>
#include <utility>

#include "objectdb/context/context.h"
#include "objectdb/layout/db_layout.h"
#include "objectdb/storage/edb_table.h"
#include "objectdb/storage/letterhop_rowset.h"
#include "objectdb/storage/storage_error.h"
#include "objectdb/storage/table_schema.h"
#include "objectdb/storage/table_tracker.h"
#include "platform/base/clock.h"
#include "platform/base/text_encoding.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {

using namespace storebridge;

/// Unmounts a volume when the last database on it lets go.
class hlvCEdbUnmount : public hlvCOdbObject {
public:
    explicit hlvCEdbUnmount(const CEGUID& volume) : m_volume(volume) {}
    // Reached only by a database released without Close, whose failure nobody can be told of.
    ~hlvCEdbUnmount() override {
        if (!m_unmounted) UdaUnmount(&m_volume);
    }

    /// Unmounts at once. A failure means that the storage may not have kept the last writes.
    Status Unmount() {
        // Set before the call, so that the destructor does not unmount a second time even when
        // this attempt fails.
        m_unmounted = true;
        return Checked(UdaUnmount(&m_volume));
    }

private:
    CEGUID m_volume;
    bool m_unmounted = false;
};

namespace {

constexpr size_t kFewCursors = 4;
constexpr uint32_t kIsolationLevel = 1;

CEVOLUMEOPTIONS VolumeOptions(const hlvCOdbInit& init) {
    CEVOLUMEOPTIONS options{.version = 1,
                            .autoShrinkPercent = 10,
                            .flushInterval = 1,
                            .flags = kVolumeAutoShrink | kVolumeFlushInterval};
    // A setting counts only together with its flag, so a size of 0 or an empty password leaves
    // both untouched. The size comes in kilobytes: 512 is passed on as 524288 bytes.
    if (init.m_lBufferPoolKB != 0) {
        options.bufferPoolSize = static_cast<uint32_t>(init.m_lBufferPoolKB) * 1024;
        options.flags |= kVolumeBufferPool;
    }
    if (init.m_strPassword.length() > 0) {
        SetFieldText(options.password, init.m_strPassword.view());
        options.flags |= kVolumePassword;
    }
    return options;
}

// The offset is in seconds and has to be scaled to ticks before it is added: an offset of 3600
// moves the time on by one hour.
FileTime LocalTimeNow() {
    const FileTime now = FileTimeNow();
    return FileTime::FromTicks(now.Ticks() +
                               LocalUtcOffset(UnixFromFileTime(now)) * FileTime::kTicksPerSecond);
}

}  // namespace

hlvCEdbDatabase::hlvCEdbDatabase(hlvCOdbContext* context, hlvCDbLayout* layout)
    : hlvCOdbDatabase(context, layout), m_tracker(MakeObject<hlvCDbTableTracker>(this)) {}

// The result is lost here, so a caller who must hear of a failed unmount has to call Close first.
// A second Close finds no session and no guard, and returns kOk.
hlvCEdbDatabase::~hlvCEdbDatabase() { hlvCEdbDatabase::Close(); }

Status hlvCEdbDatabase::Mount(const hlvCOdbInit& init, hlvCUdaContext* connection) {
    // Checked before VolumeOptions copies the password into the options.
    if (init.m_strPassword.view().size() > kMaxVolumePassword) return kErrInvalidArgument;

    const CEVOLUMEOPTIONS options = VolumeOptions(init);
    const uint32_t mode = init.m_lFlags & kOpenCreateAnew ? kCreateAlways : kOpenAlways;
    const hlvstring_t path = init.PathOf(init.m_strVolume);
    if (!UdaMountEx(connection, &m_volume, path, &options, mode)) return StatusFromLastError();

    // The guard exists only after a successful mount, so a failed one leaves nothing to unmount.
    // If the session cannot be created next, the guard is already in place and Close still
    // unmounts.
    m_unmount = MakeObject<hlvCEdbUnmount>(m_volume);
    m_onHandheld = connection != nullptr;
    if (init.m_lFlags & kOpenFewCursors) m_cursorCache.SetLimit(kFewCursors);
    return CreateSession();
}

Status hlvCEdbDatabase::CreateSession() {
    m_session = UdaCreateSession(&m_volume);
    // IsMounted looks only at the session handle, so here it tells whether the session was
    // created.
    return Checked(IsMounted());
}

Status hlvCEdbDatabase::Clone(hlvCOdbContext* context, hlvCOdbDatabase** clone) {
    const auto other = MakeObject<hlvCEdbDatabase>(context, GetLayout());
    other->m_volume = m_volume;
    // Sharing the guard raises its reference count, which is how Close knows that another database
    // still uses the volume.
    other->m_unmount = m_unmount;
    other->m_onHandheld = m_onHandheld;
    ORBISDB_RETURN_IF_FAILED(other->CreateSession());

    // The clone gets table objects of its own, bound to the ids already known, so it need not look
    // these tables up or verify them again.
    for (const auto& [id, table] : m_tables) {
        other->RegisterTable(
            MakeObject<hlvCEdbTable>(other, table->GetTableLayout(), table->GetObjectId()));
    }
    other.CopyTo(clone);
    return kOk;
}

Status hlvCEdbDatabase::Close() {
    // The rollback needs both the open session and m_context, so it comes before either is given
    // up.
    if (m_inTransaction) EndTransaction(false);
    // A failed rollback leaves the flag set, so it is cleared here in any case.
    m_inTransaction = false;
    m_cursorCache.Clear();
    // The exchange makes IsMounted false, after which OpenStorageTable, BeginTrans and the tables'
    // OpenCursor refuse to work.
    if (IsMounted()) UdaCloseHandle(std::exchange(m_session, kInvalidCeHandle));
    // The last database of the mount unmounts it here, where a failure can still be reported.
    const bool isLastUser = m_unmount && m_unmount->GetRefCount() == 1;
    // With one clone still open the count is 2, and the volume stays mounted until that clone
    // closes.
    const Status unmounted = isLastUser ? m_unmount->Unmount() : kOk;
    m_unmount.Release();
    m_volume = {};
    m_dbid = {};
    m_databaseNames.clear();
    m_tracker->Detach();
    m_context = nullptr;
    // The open tables hold the database, so emptying the map breaks the cycle between them.
    m_tables.clear();
    return unmounted;
}

Status hlvCEdbDatabase::Flush() { return Checked(UdaFlush(&m_volume)); }

Status hlvCEdbDatabase::OpenStorageTable(int32_t tableId, int32_t flags,
                                         hlvCOdbObjectPtr<hlvCEdbTable>& table) {
    // A table that is already open is returned whatever the flags say: once opened with
    // kTrustSchema, it is not compared with the layout by a later call without that flag.
    if (const auto open = m_tables.find(tableId); open != m_tables.end()) {
        table = open->second;
        return kOk;
    }

    hlvCDbTableLayout* layout = GetLayout()->FindTable(tableId);
    if (!IsMounted() || !layout) return kErrInternal;
    table = MakeObject<hlvCEdbTable>(this, layout);
    const Status status = table->Bind(flags);
    // A conversion registers the table through Adopt before Bind has finished, so a failure after
    // that would otherwise leave a half-prepared table in the map.
    if (Failed(status)) m_tables.erase(tableId);
    return status;
}

Status hlvCEdbDatabase::OpenTable(int32_t tableId, int32_t flags, hlvCOdbTable** table) {
    hlvCOdbObjectPtr<hlvCEdbTable> opened;
    ORBISDB_RETURN_IF_FAILED(OpenStorageTable(tableId, flags, opened));
    if (table) opened.CopyTo(table);
    return kOk;
}

void hlvCEdbDatabase::RegisterTable(hlvCEdbTable* table) {
    // The first entry for an id stays. When Adopt and then Bind register the same table, the
    // second call changes nothing.
    m_tables.emplace(table->GetTableID(), table);
}

Status hlvCEdbDatabase::BeginTrans() {
    if (!IsMounted()) return kErrInternal;
    if (m_inTransaction) return kErrNestedTransaction;
    if (!UdaBeginTransaction(m_session, kIsolationLevel)) return StatusFromLastError();
    // Taken once, so that all records written in the transaction carry the same time.
    m_transactionTime = LocalTimeNow();
    m_inTransaction = true;
    return kOk;
}

Status hlvCEdbDatabase::EndTransaction(bool commit) {
    if (!m_inTransaction) return kErrInternal;
    if (!commit) {
        // A rollback refills tables that were seen empty and takes pairs out of the sync log.
        m_tracker->ForgetAllTables();
        m_context->ForgetSyncLogPairs();
    }
    // A failure returns before the flag is cleared, so a failed Commit can still be followed by
    // Abort.
    if (!UdaEndTransaction(m_session, commit ? kCommit : kRollback)) return StatusFromLastError();
    m_inTransaction = false;
    return kOk;
}

FileTime hlvCEdbDatabase::GetTransactionTime() const {
    return m_inTransaction ? m_transactionTime : LocalTimeNow();
}

Status hlvCEdbDatabase::OpenLetterhopRowset(const char16_t* prefix, hlvCOdbObjectTypes* types,
                                            hlvCOdbRowset** rowset) {
    hlvCOdbObjectPtr<hlvCEdbTable> words;
    ORBISDB_RETURN_IF_FAILED(OpenStorageTable(kLetterhopTable, kTrustSchema, words));
    return hlvCLHRowset::Open(words, prefix, types, rowset);
}

Status hlvCEdbDatabase::GetDBID(int32_t kind, hlvDBID* id) {
    if (kind == kDbIdOfMount) {
        m_dbid = m_volume;
    } else if (m_dbid.IsNull()) {
        hlvCOdbObjectPtr<hlvCEdbTable> root;
        hlvCOdbHandlePtr cursor;
        BY_HANDLE_DB_INFORMATION info{.version = kInfoVersion};
        ORBISDB_RETURN_IF_FAILED(OpenStorageTable(kRootTable, kTrustSchema, root));
        ORBISDB_RETURN_IF_FAILED(root->GetCursor(0, &cursor));
        if (!UdaGetDbInformation(cursor->Get(), &info)) return StatusFromLastError();
        m_dbid = info.volume;
    }
    *id = m_dbid;
    return kOk;
}

bool hlvCEdbDatabase::RemoveChildren(const hlvCDbTableLayout& childTable, int32_t ownerOid) {
    return UdaRemoveChildren(m_session, 0, childTable.GetName(), ownerOid);
}

Status hlvCEdbDatabase::FindDatabase(const std::u16string& name, CEOID* oid) {
    // An unknown name causes a new enumeration, which also finds databases created since the last
    // one. The kFalse below is not a failure code, so callers must test for it separately.
    if (!m_databaseNames.contains(name)) ORBISDB_RETURN_IF_FAILED(ReadDatabaseNames());
    const auto found = m_databaseNames.find(name);
    if (found == m_databaseNames.end()) return kFalse;
    if (oid) *oid = found->second;
    return kOk;
}

Status hlvCEdbDatabase::ReadDatabaseNames() {
    const hlvCOdbHandle enumeration(UdaFindFirstDatabase(&m_volume, 0));
    if (enumeration.Get() == kInvalidCeHandle) return StatusFromLastError();
    while (const CEOID oid = UdaFindNextDatabase(enumeration.Get(), nullptr)) {
        CEOIDINFOEX info{.version = kInfoVersion};
        // An error part of the way through is returned, but the names read so far stay in the map.
        if (!UdaOidGetInfo(&m_volume, oid, &info)) return StatusFromLastError();
        m_databaseNames.emplace(FieldText(info.database.name), oid);
    }
    return kOk;
}

}  // namespace kest::orbisdb
