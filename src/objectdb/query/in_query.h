#pragma once

#include "objectdb/layout/reference_graph.h"
#include "objectdb/query/query.h"

namespace kest::orbisdb {

/// Accepts the records that are in a collection of stored records of one type, or are joined with
/// one of them by a chain of references.
class hlvCOdbInQuery : public hlvCOdbQuery {
public:
    /// With `avoidSharedTables`, chains do not pass through tables that have kTableShared.
    explicit hlvCOdbInQuery(bool avoidSharedTables = false)
        : m_searchOptions(avoidSharedTables ? kAvoidSharedTables : 0) {}
    static hlvCOdbInQuery* Create(bool avoidSharedTables) {
        return new hlvCOdbInQuery(avoidSharedTables);
    }

    /// Chains do not enter that table.
    void ExcludeType(int32_t type) { m_excludedTypes->AddType(type); }

    /// The collection becomes this one record, and the chains are looked for anew.
    Status SetRowset(hlvCOdbRecord* record);
    /// The collection becomes these records, and chains already found are kept. Leaves the rowset
    /// on its first record; kNoMoreRows when it has none.
    Status SetRowset(hlvCOdbRowset* rowset);
    /// kErrInvalidArgument for a record of another type than those before.
    Status AddRecordToRowset(hlvCOdbRecord* record);

    Status InitializeFilter(hlvCOdbContext* context, int32_t targetType) override;
    Status Filter(hlvCOdbRecord* record) override;

private:
    /// A query for the records one reference further along the chains.
    hlvCOdbObjectPtr<hlvCOdbInQuery> Clone(hlvCDbRefIDTree::Node* node) const;
    void ClearCollection();

    int32_t m_collectionType = 0;
    int32_t m_searchOptions;
    hlvCOdbObjectTypesPtr m_excludedTypes = hlvCOdbObjectTypes::Create();
    hlvCOidListPtr m_oids = hlvCOidList::Create();
    bool m_sorted = true;
    hlvCDbRefIDTreePtr m_tree;
    hlvCDbRefIDNodePtr m_node;
};

}  // namespace kest::orbisdb
