/*
 * Tells whether chains of references lead from a record to any record of a collection. The
 * collection is set first, as its type decides which paths InitializeFilter looks for. These paths
 * form a tree of reference ids, and Filter goes down it one level at a time, handing each level to
 * a clone that stands one node lower.
 */
#include "objectdb/query/in_query.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "objectdb/context/context.h"
#include "objectdb/layout/db_layout.h"
#include "objectdb/records/record.h"
#include "objectdb/storage/rowset.h"

namespace kest::orbisdb {

void hlvCOdbInQuery::ClearCollection() {
    m_oids->Clear();
    m_collectionType = 0;
}

Status hlvCOdbInQuery::SetRowset(hlvCOdbRecord* record) {
    if (!record) return kErrInvalidArgument;
    // A single record drops the old paths, so the next InitializeFilter searches again. The rowset
    // overload keeps them, which lets a query be refilled without a new search.
    m_node.Release();
    m_tree.Release();
    ClearCollection();
    return AddRecordToRowset(record);
}

Status hlvCOdbInQuery::SetRowset(hlvCOdbRowset* rowset) {
    if (!rowset) return kErrInvalidArgument;
    ClearCollection();
    const Status status =
        rowset->ForEachRecord([this](hlvCOdbRecord& record) { return AddRecordToRowset(&record); });
    if (!Failed(status)) return rowset->MoveFirst();
    ClearCollection();
    return status;
}

Status hlvCOdbInQuery::AddRecordToRowset(hlvCOdbRecord* record) {
    if (!record) return kErrInvalidArgument;
    // Type 0 means that nothing has been added yet. The first record fixes the type for the rest.
    if (m_collectionType != 0 && m_collectionType != record->GetObjectType()) {
        return kErrInvalidArgument;
    }
    m_collectionType = record->GetObjectType();
    m_oids->Add(record->GetOID());
    m_sorted = false;
    return kOk;
}

Status hlvCOdbInQuery::InitializeFilter(hlvCOdbContext* context, int32_t targetType) {
    if (!context) return kErrInvalidArgument;
    if (m_tree) return kOk;
    hlvCOdbObjectPtr<hlvCDbLayout> layout;
    if (!context->QueryDbLayout(&layout)) return kErrCatastrophic;
    if (layout->FindReferencePaths(targetType, m_collectionType, m_searchOptions, m_excludedTypes,
                                   &m_tree)) {
        m_node = m_tree->GetRoot();
    }
    // Finding no path is not a failure: without a tree, Filter ends the scan.
    return kOk;
}

Status hlvCOdbInQuery::Filter(hlvCOdbRecord* record) {
    std::vector<int32_t>& oids = m_oids->Values();
    if (!m_tree || oids.empty()) return kFilterEndScan;
    if (!std::exchange(m_sorted, true)) std::ranges::sort(oids);
    // At the end of a chain the record itself is of the collection's type, so its id decides. The
    // empty path from a table to itself gets here at once.
    if (m_node->GetChildCount() == 0) {
        return std::ranges::binary_search(oids, record->GetOID()) ? kOk : kFilterReject;
    }

    for (int32_t i = 0; i < m_node->GetChildCount(); ++i) {
        hlvCDbRefIDTree::Node* step = m_node->ChildAt(i);
        hlvCOdbRowsetPtr bound;
        ORBISDB_RETURN_IF_FAILED(record->EnumBoundRecords(step->GetValue(), Clone(step), &bound));
        // MoveFirst looks for a bound record that the clone accepts. For the chain 5, 7 the
        // record's rows under 5 are each tested by their own rows under 7, whose ids are looked
        // up. Only kNoMoreRows moves on to the next branch; success and failure both end the
        // search.
        if (const Status status = bound->MoveFirst(); status != kNoMoreRows) return status;
    }
    return kFilterReject;
}

hlvCOdbObjectPtr<hlvCOdbInQuery> hlvCOdbInQuery::Clone(hlvCDbRefIDTree::Node* node) const {
    auto clone = MakeObject<hlvCOdbInQuery>();
    // Ids and tree are shared with the clone, not copied.
    clone->m_oids = m_oids;
    clone->m_tree = m_tree;
    clone->m_node = node;
    return clone;
}

}  // namespace kest::orbisdb
