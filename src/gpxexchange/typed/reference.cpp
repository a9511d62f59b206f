/*
 * Follows, sets and clears one relation of a record. What Fetch finds is kept in m_target, so both
 * ways of changing the relation empty it first.
 */
#include "gpxexchange/typed/reference.h"

#include "objectdb/layout/db_layout.h"

namespace kest::tracklane {

Status hlvBCRuzReference::Fetch() {
    if (m_target) return kOk;
    if (!m_record) return kErrNotAnObject;
    hlvCOdbRecordPtr found;
    ORBISDB_RETURN_IF_FAILED(m_record->GetFirstBoundRecord(m_relationId, &found));
    m_target.emplace(found.Get());
    return kOk;
}

Status hlvBCRuzReference::BindTo(const hlvBCObject& target) {
    if (!m_record || target.IsNull()) return Unbind();
    m_target.reset();
    return target.GetRecord()->BindRecord(m_record, m_relationId);
}

Status hlvBCRuzReference::Unbind() {
    m_target.reset();
    return m_record ? m_record->Unbind(m_relationId) : kErrNotAnObject;
}

bool hlvBCRuzReference::Names(const hlvBCObject& target) const {
    const hlvCDbTableLayout* table = m_record ? m_record->Layout() : nullptr;
    const hlvCDbRefLayout* relation =
        table ? table->GetLayout()->FindReference(m_relationId) : nullptr;
    // Comparing one long settles the matter only if the key is a single field in this record's own
    // table. For other relations false means that the record cannot tell, not that the target is
    // unbound.
    if (!target.IsStored() || !relation || relation->GetParentKey() ||
        relation->GetChildTable() != table || relation->GetChildKey()->GetFieldCount() != 1)
        return false;
    return m_record->GetLongField(relation->GetChildKey()->GetFieldIds().front()) ==
           target.GetOID();
}

}  // namespace kest::tracklane
