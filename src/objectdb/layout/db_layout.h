#pragma once

#include <map>
#include <vector>

#include "objectdb/layout/list_info.h"
#include "objectdb/layout/reference_graph.h"
#include "objectdb/layout/system_tables.h"
#include "objectdb/layout/table_layout.h"

namespace kest::orbisdb {

/// The schema of a database. It is read-only once loaded, so contexts on several threads may share
/// it. The layout owns its tables and they own their parts; the links back up are not counted, so
/// hold the layout for as long as you use any part of it.
class hlvCDbLayout : public hlvCOdbObject {
public:
    using TableList = std::vector<hlvCOdbObjectPtr<hlvCDbTableLayout>>;
    using ListInfoList = std::vector<hlvCOdbObjectPtr<hlvCDbListInfo>>;

    ~hlvCDbLayout() override { Clear(); }

    /// Reads a layout file and adds the system tables and each table's link to Root. A failure
    /// leaves the layout empty.
    bool Load(hlvCSeqStream* stream);
    void Clear();

    /// Of several tables or references with one id, the first added is the one that is found.
    void AddTable(hlvCDbTableLayout* table);
    void AddReference(hlvCDbRefLayout* reference);
    /// False when the list names a reference that the layout lacks.
    bool AddListInfo(hlvCDbListInfo* list);

    /// Null for an unknown id.
    hlvCDbTableLayout* FindTable(int32_t id) const;
    hlvCDbRefLayout* FindReference(int32_t id) const;
    /// The lowest reference with that second name, in any case, whose child table is `tableId`.
    bool GetChildReferenceId(const char16_t* name, int32_t tableId, int32_t* id) const;

    /// The system tables, then those of the file in its order.
    const TableList& EnumTables() const { return m_tables; }
    const ListInfoList& EnumLists() const { return m_lists; }

    /// What a database stores to remember the layout that its tables were checked against.
    hlvstring_t GetVersionText() const;

    /// The chains of references from table `a` to table `b` that a search from either end finds
    /// (see hlvCRefGraph::FindPaths). False and null when there is none.
    bool FindReferencePaths(int32_t a, int32_t b, int32_t options,
                            const hlvCOdbObjectTypes* excluded, hlvCDbRefIDTree** tree) const;

private:
    bool LoadFile(hlvCSeqStream* stream);
    bool LoadTables(int16_t version, uint32_t count, hlvCSeqStream* stream);
    bool LoadReferences(int16_t version, hlvCSeqStream* stream);
    bool LoadLists(hlvCSeqStream* stream);
    void AddSystemTables();
    void AddRootReferences();
    void BuildReferenceGraph();

    hlvstring_t m_name;
    TableList m_tables;
    std::map<int32_t, hlvCDbTableLayout*> m_tablesById;
    std::map<int32_t, hlvCDbRefLayout*> m_referencesById;
    ListInfoList m_lists;
    hlvCRefGraph m_graph;
};

}  // namespace kest::orbisdb
