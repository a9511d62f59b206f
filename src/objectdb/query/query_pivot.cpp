/*
 * Resolves a pivot's index, given by id or by name, to the table's layout and fits the key points
 * to the fields of that index. The kind of value in m_index tells which of the two was given.
 */
#include "objectdb/query/query_pivot.h"

#include "objectdb/layout/table_layout.h"

namespace kest::orbisdb {

bool hlvCOdbQueryPivot::HasIndexOfKind(stdvt kind) const {
    return m_seekType != kPrimaryKeys && m_seekType != kWholeTable && m_index.GetVarType() == kind;
}

bool hlvCOdbQueryPivot::GetIndexID(int32_t& indexId) const {
    if (!HasIndexOfKind(stdvtLong)) return false;
    indexId = m_index.GetLong();
    return true;
}

bool hlvCOdbQueryPivot::GetIndexName(hlvstring_t& indexName) const {
    if (!HasIndexOfKind(stdvtString)) return false;
    indexName = m_index.GetString();
    return true;
}

Status hlvCOdbQueryPivot::GetIndexLayout(hlvCDbTableLayout* table, hlvCDbIndexLayout** index) {
    if (!table) return kErrInvalidArgument;
    int32_t id = 0;
    hlvstring_t name;
    if (GetIndexName(name)) {
        // A name is only a way to the id, so both forms share the lookup below.
        if (!table->GetIndexIdByName(name, &id)) return kErrIndexNotFound;
    } else if (!GetIndexID(id)) {
        return kFalse;
    }

    hlvCDbIndexLayout* found = table->FindIndex(id);
    if (!found) return kErrIndexNotFound;
    ORBISDB_RETURN_IF_FAILED(AdjustIndexPoints(*found));
    HandOut(found, index);
    return kOk;
}

Status hlvCOdbQueryPivot::AdjustIndexPoints(const hlvCDbIndexLayout& index) {
    if (!m_points) return kErrCatastrophic;
    // Two points for an index of three fields end here, before any is converted.
    if (m_points->GetCount() != index.GetFieldCount()) return kErrIndexKeyCount;
    for (int32_t i = 0; i < m_points->GetCount(); ++i) {
        const hlvCDbFieldLayout* field = index.GetTable()->FindField(index.GetFieldAt(i));
        if (!field) return kErrIndexNotFound;
        // Converts within the shared list, so its other holders see the new values, and points
        // before a failing one stay converted.
        if (!m_points->Values()[i].FitToField(field->GetPropId())) return kErrInvalidArgument;
    }
    return kOk;
}

}  // namespace kest::orbisdb
