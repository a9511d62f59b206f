// Finding and deleting the records that nothing is bound to.

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <unordered_set>
#include <vector>

#include "objectdb/context/context.h"
#include "objectdb/layout/db_layout.h"
#include "objectdb/records/record.h"
#include "objectdb/storage/rowset.h"

namespace kest::orbisdb {
namespace {

constexpr char16_t kLastSyncVariable[] = u"@@LastSync";

/// kOk when a record is bound on that side of the reference, kFalse when none is.
Status ReferencesAnyObject(hlvCOdbRecord& record, int32_t referenceId, uint32_t side) {
    hlvCOdbRowsetPtr bound;
    ORBISDB_RETURN_IF_FAILED(record.EnumBoundRecords(referenceId, nullptr, &bound, side));
    const Status status = bound->MoveFirst();
    return status == kNoMoreRows ? kFalse : status;
}

/// Decides which records of one table are still needed.
class UsageTest {
public:
    UsageTest(hlvCOdbContext& context, const hlvCDbTableLayout& table, int32_t flags,
              std::span<const hlvSuppressExcl> exclusions)
        : m_context(context), m_table(table), m_flags(flags), m_exclusions(exclusions) {}

    Status Prepare() {
        if (m_table.GetID() == kRootTable) return ReadLastSync();
        if (!(m_flags & kSuppressScanKeys)) AddOwnReferences();
        if (!(m_flags & kSuppressIgnoreOwners)) AddBackReferences();
        return m_flags & kSuppressScanKeys ? SuppressGetFkOids() : kOk;
    }

    /// kOk for a record that is needed, kFalse for a dummy.
    Status Judge(hlvCOdbRecord& record) const {
        if (m_table.GetID() == kRootTable) {
            // An entry that the last synchronisation has seen stays even without its object.
            if (record.GetField(kRootTimeStamp)->IsLessOrEqual(m_lastSync)) return kOk;
            return ReferencesAnyObject(record, RootReferenceId(record.GetLongField(kRootType)),
                                       kBoundChildren);
        }

        if (m_namedOids.contains(record.GetOID())) return kOk;
        for (const Check& check : m_checks) {
            const Status status = ReferencesAnyObject(record, check.referenceId, check.side);
            if (status != kFalse) return status;
        }
        return kFalse;
    }

private:
    struct Check {
        int32_t referenceId;
        uint32_t side;
    };

    bool IsExcludedFromSuppress(const hlvCDbTableLayout& table, uint32_t side) const {
        const int32_t mode =
            side == kBoundOwner ? hlvSuppressExcl::kAsOwner : hlvSuppressExcl::kAsChild;
        return std::ranges::any_of(m_exclusions, [&](const hlvSuppressExcl& exclusion) {
            return exclusion.lTableId == table.GetID() &&
                   (exclusion.lMode == hlvSuppressExcl::kAlways || exclusion.lMode == mode);
        });
    }

    void AddCheck(const hlvCDbRefLayout& reference, uint32_t side) {
        const auto* other =
            side == kBoundOwner ? reference.GetParentTable() : reference.GetChildTable();
        if (!IsExcludedFromSuppress(*other, side)) m_checks.push_back({reference.GetID(), side});
    }

    void AddOwnReferences() {
        for (const hlvCDbRefLayout* reference : m_table.EnumReferences()) {
            AddCheck(*reference, kBoundChildren);
            if (reference->IsSelfReference() && !(m_flags & kSuppressIgnoreOwners)) {
                AddCheck(*reference, kBoundOwner);
            }
        }
    }

    void AddBackReferences() {
        for (const hlvCDbTableLayout* owner : m_table.GetLayout()->EnumTables()) {
            if (owner->GetID() == kRootTable || owner->GetID() == m_table.GetID()) continue;
            for (const hlvCDbRefLayout* reference : owner->EnumReferences()) {
                if (reference->GetChildTable() == &m_table) AddCheck(*reference, kBoundOwner);
            }
        }
    }

    Status SuppressGetFkOids() {
        std::map<int32_t, std::set<uint16_t>> keyFields;
        for (const hlvCDbRefLayout* reference : m_table.EnumReferences()) {
            const hlvCDbTableLayout& children = *reference->GetChildTable();
            if (reference->GetParentKey() || reference->IsSelfReference()) continue;
            if (IsExcludedFromSuppress(children, kBoundChildren)) continue;
            keyFields[children.GetID()].insert(reference->GetChildKey()->GetFieldAt(0));
        }

        for (const auto& table : keyFields) {
            hlvCOdbRowsetPtr children;
            ORBISDB_RETURN_IF_FAILED(m_context.OpenRowset(table.first, nullptr, &children));
            ORBISDB_RETURN_IF_FAILED(children->ForEachRecord([&](hlvCOdbRecord& child) {
                for (uint16_t ordinal : table.second) {
                    m_namedOids.insert(child.GetLongField(ordinal));
                }
                return kOk;
            }));
        }
        return kOk;
    }

    Status ReadLastSync() {
        hlvstring_t text;
        ORBISDB_RETURN_IF_FAILED(m_context.GetSystemVariable(kLastSyncVariable, text));
        Variant(text.c_str()).ChangeType(stdvtFileTime, &m_lastSync);
        return kOk;
    }

    hlvCOdbContext& m_context;
    const hlvCDbTableLayout& m_table;
    int32_t m_flags;
    std::span<const hlvSuppressExcl> m_exclusions;
    std::vector<Check> m_checks;
    /// The object ids that children hold, with kSuppressScanKeys.
    std::unordered_set<int32_t> m_namedOids;
    /// Empty when there has been no synchronisation.
    Variant m_lastSync;
};

}  // namespace

Status hlvCOdbContext::SuppressDummyObjects(int32_t tableId, int32_t flags,
                                            const hlvSuppressExcl* exclusions, int32_t count) {
    hlvCOdbRowsetPtr records;
    ORBISDB_RETURN_IF_FAILED(OpenRowset(tableId, nullptr, &records));
    const size_t exclusionCount = exclusions ? std::max(count, 0) : 0;
    UsageTest test(*this, *FindTableLayout(tableId), flags, {exclusions, exclusionCount});
    ORBISDB_RETURN_IF_FAILED(test.Prepare());

    return records->ForEachRecord([&](hlvCOdbRecord& record) {
        Status status = test.Judge(record);
        if (status == kFalse) status = record.Delete();
        return Failed(status) ? status : kOk;
    });
}

}  // namespace kest::orbisdb
