/*
 * Compares two records by one field and turns the answer into the yes or no of a sort, keeping the
 * first failure aside.
 */
#include "objectdb/query/sort_predicate.h"

#include "objectdb/records/record.h"

namespace kest::orbisdb {

Status hlvCOdbFieldComparer::Compare(hlvCOdbRecord* a, hlvCOdbRecord* b) {
    const auto fieldOf = [this](const hlvCOdbRecord* record) {
        // A name, if there is one, takes precedence over the ordinal.
        return m_name.length() > 0 ? record->GetFieldByName(m_name) : record->GetField(m_ordinal);
    };
    const Variant* first = fieldOf(a);
    const Variant* second = fieldOf(b);
    if (!first || !second) return kErrComparisonFailed;
    if (first->IsEmpty()) return second->IsEmpty() ? kRecordsEqual : kRecordBefore;
    if (second->IsEmpty()) return kRecordAfter;

    switch (first->Compare(*second)) {
    case cmpLess:
        return kRecordBefore;
    case cmpGreater:
        return kRecordAfter;
    case cmpEqual:
        return kRecordsEqual;
    default:
        return kErrComparisonFailed;
    }
}

bool hlvCOdbSortPred::Less(hlvCOdbRecord* a, hlvCOdbRecord* b) {
    // The sort runs to its end on false answers, so its order means nothing until GetError has
    // been checked.
    if (Failed(m_error)) return false;
    const Status order = m_comparer ? m_comparer->Compare(a, b) : kErrComparisonFailed;
    if (Failed(order)) m_error = order;
    // Descending, 7 against 3 gives kRecordAfter and thus true; equal records give false both
    // ways.
    return order == (m_mode == kAscending ? kRecordBefore : kRecordAfter);
}

}  // namespace kest::orbisdb
