#pragma once

#include "objectdb/query/query_pivot.h"
#include "objectdb/query/sort_predicate.h"

namespace kest::orbisdb {

/// A filter that may also say where the scan starts and how its result is sorted. The rowset takes
/// a reference to it, so it must live on the heap like every other object.
class hlvCOdbQuery : public hlvCOdbRecordFilter {
public:
    void SetQueryPivot(hlvCOdbQueryPivot* pivot) { m_pivot = pivot; }
    void ResetQueryPivot() { m_pivot.Release(); }
    void GetQueryPivot(hlvCOdbQueryPivot** pivot) const { m_pivot.CopyTo(pivot); }

    /// A sorted rowset reads all its records into memory when it opens.
    void SetSortPredicate(hlvCOdbComparer* comparer, hlvSortMode mode);
    void SetSortPredicate(uint16_t ordinal, hlvSortMode mode);
    void SetSortPredicate(const char16_t* fieldName, hlvSortMode mode);
    void GetSortPredicate(hlvCOdbSortPred** predicate) const { m_sortPredicate.CopyTo(predicate); }

    virtual Status FillRestriction(hlvCDbTableLayout* table, hlvCOdbRestriction* restriction);

private:
    hlvCOdbQueryPivotPtr m_pivot;
    hlvCOdbSortPredPtr m_sortPredicate;
};

/// Reads the records whose ids an enumerator gives, up to the first id that is 0 or not stored.
class hlvCOdbPrimaryKeysQuery : public hlvCOdbQuery {
public:
    static hlvCOdbPrimaryKeysQuery* Create() { return new hlvCOdbPrimaryKeysQuery; }

    /// The caller keeps it alive while the rowset is in use.
    void SetPKeyEnumerator(IOdbEnumVariant* oids) { m_primaryKeys = oids; }

    Status FillRestriction(hlvCDbTableLayout* table, hlvCOdbRestriction* restriction) override;

private:
    IOdbEnumVariant* m_primaryKeys = nullptr;
};

}  // namespace kest::orbisdb
