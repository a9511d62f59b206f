#pragma once

#include <optional>

#include "gpxexchange/typed/object.h"

namespace kest::tracklane {

/// The way from a record, which may be null, to the one record at the other end of a relation.
class hlvBCRuzReference {
public:
    hlvBCRuzReference(hlvCOdbRecord* record, int32_t relationId)
        : m_record(record), m_relationId(relationId) {}

    /// The record needs a write afterwards.
    Status Unbind();
    /// Whether the record holds the object id of `target`, which is stored, as its key of the
    /// relation. Asks nothing of the database.
    bool Names(const hlvBCObject& target) const;

protected:
    /// Asks the database only once, until the next Bind or Unbind.
    Status Fetch();
    hlvCOdbRecord* Target() const { return m_target->GetRecord(); }
    Status BindTo(const hlvBCObject& target);

private:
    hlvCOdbRecordPtr m_record;
    int32_t m_relationId;
    std::optional<hlvBCObject> m_target;
};

template <class T>
class hlvCRuzReference : public hlvBCRuzReference {
public:
    using hlvBCRuzReference::hlvBCRuzReference;

    /// A null object when nothing is bound.
    Status Get(T& target) {
        ORBISDB_RETURN_IF_FAILED(Fetch());
        target = T(Target());
        return kOk;
    }
    T Get() {
        Check(Fetch());
        return T(Target());
    }

    /// A null target unbinds. The record needs a write afterwards.
    Status Bind(const T& target) { return BindTo(target); }
};

}  // namespace kest::tracklane
