#pragma once

#include "gpxexchange/typed/typed_object.h"
#include "objectdb/layout/system_tables.h"

namespace kest::tracklane {

/// The entry that every object has in the Root table. Referring to it is how a record refers to an
/// object of any type.
class hlvCRuzRoot : public hlvBCRuzObject<kRootTable> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    /// The type id of the object that the entry stands for.
    int32_t GetType() const { return Key(kRootType).Get(); }
    /// Whether that object is gone.
    bool IsDummy() const {
        const int32_t relationId = RootReferenceId(GetType());
        hlvCOdbRecordPtr object;
        return GetRecord()->GetFirstBoundRecord(relationId, &object) != kOk;
    }

    auto get_Flags() const { return Long(kRootFlags); }
    hlvCRuzFieldRO<FileTime> get_TimeStamp() const { return {GetRecord(), kRootTimeStamp}; }

    /// Leads to the object when it is a T.
    template <class T>
    hlvCRuzReference<T> get_Object() const {
        return Reference<T>(RootReferenceId(T::kTypeId));
    }
    /// A null object for a null root or another type.
    template <class T>
    T As() const {
        return IsNull() || GetType() != T::kTypeId ? T() : get_Object<T>().Get();
    }
};

/// A reference to an object of any type.
class RootReference : public hlvCRuzReference<hlvCRuzRoot> {
public:
    using hlvCRuzReference::hlvCRuzReference;

    /// Throws for a null object.
    Status BindToRootOf(const hlvBCObject& object) { return Bind(object.GetRoot()); }

    /// A null object when nothing, or an object of another type, is bound.
    template <class T>
    T GetObjectAs() {
        return Get().As<T>();
    }
};

}  // namespace kest::tracklane
