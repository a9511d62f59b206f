/*
 * Builds restrictions with a single key and, before a rowset reads, lets the filter prepare itself
 * and propose an index.
 */
#include "objectdb/query/restriction.h"

namespace kest::orbisdb {

hlvCOdbRestriction::hlvCOdbRestriction(hlvSeekType seekType, hlvCDbIndexLayout* index, Variant key)
    : m_index(index), m_seekType(seekType) {
    if (index) key.SetOrdinal(index->GetFieldAt(0));
    AddKey(key);
}

Status InitializeRestriction(hlvCOdbRestriction* restriction, hlvCOdbContext* context,
                             int32_t objectType) {
    hlvCOdbRecordFilter* filter = restriction ? restriction->GetFilter() : nullptr;
    if (!filter) return kOk;
    // This must precede GetIndexInfo: a statement query parses its text here and proposes nothing
    // without a statement.
    ORBISDB_RETURN_IF_FAILED(filter->InitializeFilter(context, objectType));
    // An index or an id seek that the query chose itself takes precedence over the filter's
    // proposal.
    if (restriction->GetIndex() || restriction->GetSeekType() == kPrimaryKeys) return kOk;

    hlvCOdbObjectPtr<hlvCDbIndexLayout> index;
    hlvSeekType seekType = kWholeTable;
    hlvCDbVariantListPtr keys;
    if (filter->GetIndexInfo(context, &index, &seekType, &keys)) {
        restriction->SetIndex(index);
        restriction->SetSeekType(seekType);
        restriction->SetKeys(keys);
    }
    return kOk;
}

}  // namespace kest::orbisdb
