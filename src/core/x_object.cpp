#include "core/x_object.h"

#include "core/x_exception.h"

namespace kest {

constinit const XRuntimeClass XObject::kClass = XRuntimeClass::Of<XObject>("XObject", nullptr);

bool XRuntimeClass::IsDerivedFrom(const XRuntimeClass* other) const {
    return this == other || (baseClass && baseClass->IsDerivedFrom(other));
}

XObject* XRuntimeClass::CreateObject() const {
    try {
        return create ? create() : nullptr;
    } catch (XException* failure) {
        failure->Delete();
        return nullptr;
    }
}

XObject* XDynamicDownCast(const XRuntimeClass* wanted, XObject* object) {
    return object && object->IsKindOf(wanted) ? object : nullptr;
}

}  // namespace kest
