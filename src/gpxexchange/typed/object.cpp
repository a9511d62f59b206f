#include "gpxexchange/typed/object.h"

#include <utility>

#include "gpxexchange/typed/context.h"
#include "gpxexchange/typed/root.h"

namespace kest::tracklane {

hlvBCObject& hlvBCObject::operator=(const hlvBCObject& other) {
    Hold(other.m_record);
    return *this;
}

void hlvBCObject::Hold(hlvCOdbRecord* record) {
    if (record == m_record) return;
    // The new use is counted first, in case both records belong to one tree.
    if (record) record->IncrementUsage();
    const hlvCOdbRecordPtr former = std::exchange(m_record, record);
    if (former) former->DecrementUsage();
}

int32_t hlvBCObject::GetOID() const {
    Require(!IsNull(), kErrNotAnObject);
    return m_record->GetOID();
}

Status hlvBCObject::GetRoot(hlvCOdbRecord** root) const {
    if (!m_record) return kErrNotAnObject;
    ORBISDB_RETURN_IF_FAILED(
        m_record->GetFirstBoundRecord(RootReferenceId(m_record->GetObjectType()), root));
    return kOk;
}

hlvCRuzRoot hlvBCObject::GetRoot() const {
    hlvCOdbRecordPtr root;
    Check(GetRoot(&root));
    return hlvCRuzRoot(root.Get());
}

hlvCRuzContext hlvBCObject::GetContext() const {
    return hlvCRuzContext(m_record ? m_record->Context() : nullptr);
}

bool hlvBCObject::Deserialize(const hlvCRuzContext& context, hlvCSeqStream& stream,
                              int32_t* formerOid) {
    const hlvCOdbRecordPtr record = m_record ? m_record.Get() : hlvCOdbRecord::Create();
    if (!record->Deserialize(context.Get(), stream, formerOid)) return false;
    Hold(record);
    return true;
}

}  // namespace kest::tracklane
