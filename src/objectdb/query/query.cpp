/*
 * Collects a query's pivot and sort order and writes them into the restriction that a rowset runs
 * by, with the query itself as the filter.
 */
#include "objectdb/query/query.h"

#include "objectdb/query/restriction.h"

namespace kest::orbisdb {

void hlvCOdbQuery::SetSortPredicate(hlvCOdbComparer* comparer, hlvSortMode mode) {
    // A new predicate each time, so a comparison error kept by the former one does not carry over.
    m_sortPredicate = MakeObject<hlvCOdbSortPred>(comparer, mode);
}

void hlvCOdbQuery::SetSortPredicate(uint16_t ordinal, hlvSortMode mode) {
    SetSortPredicate(MakeObject<hlvCOdbFieldComparer>(ordinal), mode);
}

void hlvCOdbQuery::SetSortPredicate(const char16_t* fieldName, hlvSortMode mode) {
    SetSortPredicate(MakeObject<hlvCOdbFieldComparer>(fieldName), mode);
}

Status hlvCOdbQuery::FillRestriction(hlvCDbTableLayout* table, hlvCOdbRestriction* restriction) {
    if (!table || !restriction) return kErrInvalidArgument;
    restriction->SetSeekType(m_pivot ? m_pivot->GetSeekType() : kWholeTable);
    if (m_pivot) {
        hlvCOdbObjectPtr<hlvCDbIndexLayout> index;
        // This converts the pivot's points in place, so it has to run before they are copied as
        // keys.
        ORBISDB_RETURN_IF_FAILED(m_pivot->GetIndexLayout(table, &index));
        restriction->SetIndex(index);

        hlvCDbVariantListPtr points;
        m_pivot->GetIndexPoints(&points);
        if (!points) return kErrCatastrophic;
        // Keys are appended, so any the restriction already holds stay in front.
        for (const Variant& point : points->Values()) restriction->AddKey(point);
    }
    restriction->SetSortPred(m_sortPredicate);
    restriction->SetFilter(this);
    return kOk;
}

// The enumerator alone decides what is read: pivot, sort predicate and filter are not passed on.
Status hlvCOdbPrimaryKeysQuery::FillRestriction(hlvCDbTableLayout*,
                                                hlvCOdbRestriction* restriction) {
    if (!restriction) return kErrInvalidArgument;
    if (!m_primaryKeys) return kErrCatastrophic;
    restriction->SetSeekType(kPrimaryKeys);
    restriction->SetPKeyEnumerator(m_primaryKeys);
    return kOk;
}

}  // namespace kest::orbisdb
