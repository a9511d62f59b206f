#pragma once

#include <map>
#include <string>

#include "objectdb/storage/cursor_cache.h"
#include "objectdb/storage/database.h"

namespace kest::orbisdb {

class hlvCEdbTable;
class hlvCEdbUnmount;

/// A session on a Storebridge volume, in which each table is the storage database of its name.
class hlvCEdbDatabase : public hlvCOdbDatabase {
public:
    hlvCEdbDatabase(hlvCOdbContext* context, hlvCDbLayout* layout);
    ~hlvCEdbDatabase() override;

    Status Mount(const hlvCOdbInit& init, storebridge::hlvCUdaContext* connection) override;
    Status Clone(hlvCOdbContext* context, hlvCOdbDatabase** clone) override;
    bool IsMounted() const override { return m_session != kInvalidCeHandle; }
    Status Close() override;
    Status OpenTable(int32_t tableId, int32_t flags, hlvCOdbTable** table) override;
    Status BeginTrans() override;
    Status Commit() override { return EndTransaction(true); }
    Status Abort() override { return EndTransaction(false); }
    Status OpenLetterhopRowset(const char16_t* prefix, hlvCOdbObjectTypes* types,
                               hlvCOdbRowset** rowset) override;
    Status GetDBID(int32_t kind, hlvDBID* id) override;
    hlvCDbTableTracker* GetTableTracker() const override { return m_tracker; }
    CeHandle GetSessionHandle() const override { return m_session; }
    Status Flush() override;
    bool RemoveChildren(const hlvCDbTableLayout& childTable, int32_t ownerOid) override;

    const CEGUID* GetVolumeGuid() const { return &m_volume; }
    bool IsOnHandheld() const { return m_onHandheld; }
    hlvCEdbCursorCache& GetCursorCache() { return m_cursorCache; }
    /// Local time: that of the start of the open transaction, else the present.
    FileTime GetTransactionTime() const;

    /// The storage database of exactly that name, or kFalse. A name once seen is not looked up
    /// again.
    Status FindDatabase(const std::u16string& name, CEOID* oid);
    void RegisterTable(hlvCEdbTable* table);

private:
    Status CreateSession();
    Status EndTransaction(bool commit);
    Status OpenStorageTable(int32_t tableId, int32_t flags, hlvCOdbObjectPtr<hlvCEdbTable>& table);
    Status ReadDatabaseNames();

    hlvCOdbObjectPtr<hlvCEdbUnmount> m_unmount;
    CEGUID m_volume;
    bool m_onHandheld = false;
    CeHandle m_session = kInvalidCeHandle;
    FileTime m_transactionTime{};
    hlvDBID m_dbid;
    hlvCOdbObjectPtr<hlvCDbTableTracker> m_tracker;
    hlvCEdbCursorCache m_cursorCache;
    std::map<int32_t, hlvCOdbObjectPtr<hlvCEdbTable>> m_tables;
    std::map<std::u16string, CEOID> m_databaseNames;
};

}  // namespace kest::orbisdb
