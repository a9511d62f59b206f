#pragma once

#include <vector>

#include "objectdb/layout/index_layout.h"
#include "objectdb/query/record_filter.h"
#include "objectdb/query/sort_predicate.h"
#include "objectdb/values/variant_list.h"

namespace kest::orbisdb {

/// How one rowset reads its table. Queries fill it in and scans carry it out.
class hlvCOdbRestriction : public hlvCOdbObject {
public:
    /// The whole table.
    hlvCOdbRestriction() = default;
    /// A seek with one key, on the first field of `index` or, without one, on the object id.
    hlvCOdbRestriction(hlvSeekType seekType, hlvCDbIndexLayout* index, Variant key);

    void SetIndex(hlvCDbIndexLayout* index) { m_index = index; }
    hlvCDbIndexLayout* GetIndex() const { return m_index; }
    /// The index's id; 0 without one.
    int32_t GetSortID() const { return m_index ? m_index->GetID() : 0; }
    void SetSeekType(hlvSeekType seekType) { m_seekType = seekType; }
    hlvSeekType GetSeekType() const { return m_seekType; }

    /// Shares the list.
    void SetKeys(hlvCDbVariantList* keys) { m_keys = keys ? keys : hlvCDbVariantList::Create(); }
    void AddKey(const Variant& key) { m_keys->Add(key); }
    const std::vector<Variant>& GetKeys() const { return m_keys->Values(); }

    void SetFilter(hlvCOdbRecordFilter* filter) { m_filter = filter; }
    hlvCOdbRecordFilter* GetFilter() const { return m_filter; }
    void SetSortPred(hlvCOdbSortPred* predicate) { m_sortPredicate = predicate; }
    hlvCOdbSortPred* GetSortPred() const { return m_sortPredicate; }
    /// Its owner keeps it alive while the rowset runs.
    void SetPKeyEnumerator(IOdbEnumVariant* oids) { m_primaryKeys = oids; }
    IOdbEnumVariant* GetPKeyEnumerator() const { return m_primaryKeys; }
    /// How many records a scan of the whole table skips.
    void SetStartOffset(int32_t offset) { m_startOffset = offset; }
    int32_t GetStartOffset() const { return m_startOffset; }

private:
    hlvCOdbObjectPtr<hlvCDbIndexLayout> m_index;
    hlvSeekType m_seekType = kWholeTable;
    hlvCDbVariantListPtr m_keys = hlvCDbVariantList::Create();
    hlvCOdbRecordFilterPtr m_filter;
    hlvCOdbSortPredPtr m_sortPredicate;
    IOdbEnumVariant* m_primaryKeys = nullptr;
    int32_t m_startOffset = 0;
};

/// Prepares the restriction's filter and, where no index is chosen yet, takes the one it proposes.
Status InitializeRestriction(hlvCOdbRestriction* restriction, hlvCOdbContext* context,
                             int32_t objectType);

}  // namespace kest::orbisdb
