#include "gpxexchange/typed/reference.h"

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

}  // namespace kest::tracklane
