#pragma once

#include "objectdb/base/forward.h"
#include "objectdb/storage/table.h"
#include "platform/base/ce_types.h"

namespace kest::storebridge {
class hlvCUdaContext;
}

namespace kest::orbisdb {

class hlvCOdbInit;

/// The 16 bytes that identify a database.
using hlvDBID = Guid;
/// Kind for GetDBID: the id under which the volume is mounted, not the one that Root reports.
constexpr int32_t kDbIdOfMount = 1;

/// Flag of OpenTable: take an existing table as it is, without comparing it with the layout.
constexpr int32_t kTrustSchema = 0x1;

/// The storage of one context, as the rest of the library sees it.
class hlvCOdbDatabase : public hlvCOdbObject {
public:
    hlvCOdbDatabase(hlvCOdbContext* context, hlvCDbLayout* layout);
    ~hlvCOdbDatabase() override;

    /// `connection` is null for a local volume.
    virtual Status Mount(const hlvCOdbInit& init, storebridge::hlvCUdaContext* connection) = 0;
    /// The same volume with a session of its own, for another context.
    virtual Status Clone(hlvCOdbContext* context, hlvCOdbDatabase** clone) = 0;
    virtual bool IsMounted() const = 0;
    /// Must be called before the last release: the open tables hold the database. The last
    /// database of a volume unmounts it, and a failure then says that the storage may have lost
    /// what was written; the database is closed all the same.
    virtual Status Close() = 0;
    /// Creates a missing table, and converts one that does not match the layout. Only the first
    /// opening looks at the storage. `table` may be null.
    virtual Status OpenTable(int32_t tableId, int32_t flags, hlvCOdbTable** table) = 0;
    virtual Status BeginTrans() = 0;
    /// When either of these fails the transaction stays open.
    virtual Status Commit() = 0;
    virtual Status Abort() = 0;
    virtual Status OpenLetterhopRowset(const char16_t* prefix, hlvCOdbObjectTypes* types,
                                       hlvCOdbRowset** rowset) = 0;
    virtual Status GetDBID(int32_t kind, hlvDBID* id) = 0;
    virtual hlvCDbTableTracker* GetTableTracker() const = 0;
    virtual CeHandle GetSessionHandle() const = 0;
    virtual Status Flush() = 0;
    /// Asks the storage to delete the children of `ownerOid` in a table by itself. False when it
    /// does not, which leaves the job to the caller.
    virtual bool RemoveChildren(const hlvCDbTableLayout& childTable, int32_t ownerOid) = 0;

    /// Null once closed.
    hlvCOdbContext* GetContext() const { return m_context; }
    hlvCDbLayout* GetLayout() const { return m_layout; }
    bool IsInTransaction() const { return m_inTransaction; }

    /// The rowset for `restriction`, or over the whole table for null.
    Status OpenRowset(int32_t tableId, hlvCOdbRestriction* restriction, hlvCOdbRowset** rowset);
    /// The first record of that rowset, or kNoMoreRows.
    Status FindRecord(int32_t tableId, hlvCOdbRestriction* restriction, hlvCOdbRecord** record);

protected:
    hlvCOdbContext* m_context;
    bool m_inTransaction = false;

private:
    hlvCOdbObjectPtr<hlvCDbLayout> m_layout;
};

}  // namespace kest::orbisdb
