#pragma once

#include <map>
#include <memory>
#include <vector>

#include "objectdb/base/locks.h"
#include "objectdb/context/notification.h"
#include "objectdb/context/open_parameters.h"
#include "objectdb/records/field_array.h"
#include "objectdb/storage/database.h"

namespace kest::storebridge {
class hlvCUdaContext;
}

namespace kest::orbisdb {

class hlvCDbListEnumExp;
class hlvCDbTableInfo;
class hlvCDbTableInfoEnum;

extern "C" Status RUZOpen(const hlvCOdbInit* init, hlvCOdbContext** context);

/// A client's description of a failure. The library only keeps it.
class hlvCOdbErrorInfo : public hlvCOdbObject {
public:
    hlvstring_t m_strMessage;
    int32_t m_lDetail = 0;
    Status m_lStatus = kOk;
};
using hlvCOdbErrorInfoPtr = hlvCOdbObjectPtr<hlvCOdbErrorInfo>;

/// Contexts keep no cache of records; the type exists for the sake of GetRecordCache.
class hlvCOdbRecordCache : public hlvCOdbObject {};
using hlvCOdbRecordCachePtr = hlvCOdbObjectPtr<hlvCOdbRecordCache>;

/// A table whose records do not keep others alive in SuppressDummyObjects.
struct hlvSuppressExcl {
    enum Mode : int32_t { kAlways = 0, kAsOwner = 1, kAsChild = 2 };

    int32_t lMode = kAlways;
    int32_t lTableId = 0;
};

/// Flags of SuppressDummyObjects: having an owner does not save a record.
constexpr int32_t kSuppressIgnoreOwners = 0x1;
/// Read each child table once instead of asking for each record's children. This sees only
/// children that hold an object id and lie in another table.
constexpr int32_t kSuppressScanKeys = 0x2;

/// One open database with its own session. It closes with Close or with its last reference, and
/// every record and storage rowset holds one. A closed context answers kErrInternal, false or null.
class hlvCOdbContext : public hlvCOdbObject {
public:
    hlvCOdbContext();
    ~hlvCOdbContext() override;

    /// Rolls back an open transaction and lets go of the volume and the link. When this was the
    /// volume's last user, a failure says that the storage could not keep what was written (see
    /// LastErrorFromStatus); the context is closed all the same. The last release closes an open
    /// context too, but cannot tell of a failure.
    Status Close();
    /// Another context with its own session on the same volume, and no sinks or settings. Volume,
    /// layout and link stay until the last of the two has closed.
    Status Clone(hlvCOdbContext** clone);
    bool IsOpened() const { return m_database && m_bOpened; }
    /// False for a clone.
    bool IsRemote() const { return m_bRemote && m_connection; }
    Status Flush();

    // Transactions do not nest (see hlvCOdbLocalTrans), and Abort changes no record in memory.

    Status BeginTrans();
    Status Commit();
    Status Abort();
    bool IsInTransaction() const;

    /// Null, and a sink that is registered already, are ignored.
    void RegisterNotificationSink(hlvCOdbNotificationSink* sink);
    void RevokeNotificationSink(hlvCOdbNotificationSink* sink);
    /// Asks the sinks in the order of registration and returns the first answer that is not kOk.
    Status SendNotification(hlvCOdbEventArgs* args);
    bool HasNotificationSinks() const { return !m_sinks.empty(); }

    void SetErrorInfo(hlvCOdbErrorInfo* info) { m_errorInfo = info; }
    bool GetErrorInfo(hlvCOdbErrorInfo** info) const;

    // Objects and rowsets

    /// A new record with its table's default values. It has no object id until it is written.
    Status CreateObject(int32_t type, hlvCOdbRecord** record);
    /// The same, for system tables too.
    Status InternalCreateObject(int32_t type, hlvCOdbRecord** record);
    /// The stored record with that id; kErrNotAnObject when there is none.
    Status GetObjectListEntry(int32_t oid, int32_t tableId, hlvCOdbRecord** record);
    /// The records that `query` selects; all of them for null.
    Status OpenRowset(int32_t tableId, hlvCOdbQuery* query, hlvCOdbRowset** rowset);
    /// The Root entries of the objects that have a searchable field beginning with `prefix`, once
    /// for each such field, in the order of the texts. Null `types` means all.
    Status OpenLetterhopRowset(const char16_t* prefix, hlvCOdbObjectTypes* types,
                               hlvCOdbRowset** rowset);
    Status CreateTableExtractor(int32_t tableId, hlvExtractorFormat format, const int32_t* propIds,
                                int32_t count, hlvCOdbExtractor** extractor);
    /// Deletes the records of a table that nothing is bound to. For Root, those are the entries
    /// whose object is gone and that are newer than the variable "@@LastSync".
    Status SuppressDummyObjects(int32_t tableId, int32_t flags, const hlvSuppressExcl* exclusions,
                                int32_t count);

    // The schema

    bool QueryDbLayout(hlvCDbLayout** layout) const;
    bool GetTableInformation(hlvCDbTableInfoEnum** tables) const;
    bool GetDbListInfo(hlvCDbListEnumExp** lists) const;
    /// The child table when `tableId` owns the reference, otherwise the table that does.
    bool GetReferencedTableInfo(int32_t tableId, int32_t referenceId, hlvCDbTableInfo** info) const;
    bool GetFieldVarType(int32_t tableId, uint16_t ordinal, stdvt& kind) const;
    bool GetFieldOrdinal(int32_t tableId, const char16_t* name, uint16_t& ordinal) const;

    // The sync log. An id that is not in it gives kErrNotAnObject, or kFalse when deleting.

    Status GetLocalOID(int32_t remoteOid, int32_t* localOid);
    Status GetRemoteOID(int32_t localOid, int32_t* remoteOid);
    Status AddSyncLogEntry(int32_t localOid, int32_t remoteOid);
    Status DeleteSyncLogEntry(int32_t localOid);
    Status ClearSyncLog();
    /// Makes the next lookups read the table, as they must after a rollback.
    void ForgetSyncLogPairs();

    /// kFalse, with an empty value, for a variable that is not defined.
    Status GetSystemVariable(const char16_t* name, hlvstring_t& value);
    Status SetSystemVariable(const char16_t* name, const char16_t* value);

    // Parts and settings

    void GetDatabase(hlvCOdbDatabase** database) const { m_database.CopyTo(database); }
    /// Borrowed; null when closed.
    hlvCOdbDatabase* Database() const { return m_database; }
    Status GetDBID(hlvDBID* id, int32_t kind);
    /// The cached storage cursor on a table, which stays the context's; 0 when there is none.
    CeHandle GetHandle(int32_t tableId);
    bool GetTableTracker(hlvCDbTableTracker** tracker) const;
    void GetRecordForestMgr(hlvCOdbRecordForestMgr** forests) const;
    /// Always null.
    void GetRecordCache(hlvCOdbRecordCache** cache) const { *cache = nullptr; }
    /// For clients that share the context between threads; the library never takes it.
    hlvCSyncObject* GetLockObject() { return &m_lock; }
    int32_t GetFlags() const { return m_lFlags; }
    /// Kept for the client; the cursor cache itself follows kOpenFewCursors.
    int32_t GetCursorCacheSizeLimit() const { return m_lCursorCacheLimit; }
    void SetCursorCacheSizeLimit(int32_t limit) { m_lCursorCacheLimit = limit; }
    /// Reads records with one storage call instead of two, through a buffer of `size` bytes; a
    /// larger record then fails to read. 0 turns it off.
    void EnableRdBuffer(uint32_t size) { m_readBuffer = Bytes(size); }
    void GetRdBuffer(uint32_t* size, uint8_t** buffer);
    /// No storage has a bulk mode, so this fails.
    Status SetBulkMode(int32_t, bool) { return kErrInternal; }
    /// Prints nothing, as the library keeps no log; see hlvCOdbRecord::s_cRecords.
    void PrintLeaks() const {}

private:
    friend Status RUZOpen(const hlvCOdbInit* init, hlvCOdbContext** context);

    Status Open(const hlvCOdbInit& init);
    Status Connect(const hlvCOdbInit& init);
    Status OpenAllTables();
    void FinalRelease() override;
    Status ReleaseStorage();
    hlvCDbTableLayout* FindTableLayout(int32_t tableId) const;

    Status FindSyncLogEntry(int32_t oid, bool byRemote, hlvCOdbRecord** entry);
    Status GetSyncEntryOID(bool byRemote, int32_t oid, int32_t* other);
    Status SeekSysVarRecord(const char16_t* name, hlvCOdbRecord** variable);

    bool m_bOpened = false;
    bool m_bRemote = false;
    hlvCOdbDatabasePtr m_database;
    std::shared_ptr<storebridge::hlvCUdaContext> m_connection;
    /// Keeps the layout in the process-wide cache.
    std::shared_ptr<hlvCDbLayout> m_cachedLayout;
    std::vector<hlvCOdbObjectPtr<hlvCOdbNotificationSink>> m_sinks;
    hlvCOdbRecordForestMgrPtr m_forestMgr;
    hlvCOdbErrorInfoPtr m_errorInfo;
    int32_t m_lFlags = 0;
    int32_t m_lCursorCacheLimit = -1;
    Bytes m_readBuffer;
    hlvCCritSec m_lock;
    hlvCFieldArrayCache m_fieldArrayCache;
    /// The pairs added to the sync log since the last Flush.
    std::map<int32_t, int32_t> m_localToRemote;
    std::map<int32_t, int32_t> m_remoteToLocal;
};

}  // namespace kest::orbisdb
