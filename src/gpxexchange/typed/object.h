#pragma once

// The typed layer wraps Orbisdb's records in small values, one class for each table. An operation
// that answers with a status never throws it (Check does that); one that answers with a value
// throws hlvCOdbException. Nothing is written until an object's Write.

#include "gpxexchange/odb_exception.h"
#include "objectdb/records/record.h"

namespace kest::tracklane {

class hlvCRuzContext;
class hlvCRuzRoot;

/// One record, or none: a null object, whose operations fail with kErrNotAnObject.
///
/// Objects count as the users of their record, and accessors do not. Unwritten bindings are lost
/// when the last object of a tree of records goes.
class hlvBCObject {
public:
    hlvBCObject() = default;
    explicit hlvBCObject(hlvCOdbRecord* record) { Hold(record); }
    hlvBCObject(const hlvBCObject& other) { Hold(other.m_record); }
    hlvBCObject& operator=(const hlvBCObject& other);
    ~hlvBCObject() { Hold(nullptr); }

    bool IsNull() const { return !m_record; }
    /// Whether the record has an object id. A write that a key conflict dropped leaves it without.
    bool IsStored() const { return m_record && m_record->GetOID() != 0; }
    /// Borrowed.
    hlvCOdbRecord* GetRecord() const { return m_record; }
    int32_t GetOID() const;
    int32_t GetGCEOID() const { return m_record ? m_record->GetGCEOID() : 0; }
    bool GetFkOids(hlvCDbVariantList** oids) const { return m_record && m_record->GetFkOids(oids); }
    bool SetFkOids(hlvCDbVariantList* oids) const { return m_record && m_record->SetFkOids(oids); }

    /// A new object has one too, in memory.
    Status GetRoot(hlvCOdbRecord** root) const;
    hlvCRuzRoot GetRoot() const;
    /// Empty for a null object.
    hlvCRuzContext GetContext() const;

    /// Also writes every record that is bound to this one in memory.
    Status Write() const { return m_record ? m_record->Write() : kErrNotAnObject; }
    Status Delete() const { return m_record ? m_record->Delete() : kErrNotAnObject; }
    bool Serialize(hlvCSeqStream& stream) const { return m_record && m_record->Serialize(stream); }
    /// A failure leaves the object as it was.
    bool Deserialize(const hlvCRuzContext& context, hlvCSeqStream& stream, int32_t* formerOid);

private:
    void Hold(hlvCOdbRecord* record);

    hlvCOdbRecordPtr m_record;
};

}  // namespace kest::tracklane
