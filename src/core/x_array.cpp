#include "core/x_array.h"

#include "core/x_archive.h"

namespace kest {
namespace {

template <typename Element>
void SerializeArray(XArray<Element>& array, XArchive& archive) {
    if (archive.IsStoring()) {
        archive.WriteCount(array.GetSize());
        for (const Element& element : array) archive << element;
        return;
    }
    array.SetSize(archive.ReadElementCount());
    for (int i = 0; i < array.GetSize(); ++i) archive >> array.GetData()[i];
}

}  // namespace

constinit const XRuntimeClass XByteArray::kClass =
    XRuntimeClass::Serializable<XByteArray>("XByteArray", &XObject::kClass);
constinit const XRuntimeClass XWordArray::kClass =
    XRuntimeClass::Serializable<XWordArray>("XWordArray", &XObject::kClass);
constinit const XRuntimeClass XDWordArray::kClass =
    XRuntimeClass::Serializable<XDWordArray>("XDWordArray", &XObject::kClass);
constinit const XRuntimeClass XUIntArray::kClass =
    XRuntimeClass::Of<XUIntArray>("XUIntArray", &XObject::kClass);
constinit const XRuntimeClass XPtrArray::kClass =
    XRuntimeClass::Of<XPtrArray>("XPtrArray", &XObject::kClass);
constinit const XRuntimeClass XObArray::kClass =
    XRuntimeClass::Serializable<XObArray>("XObArray", &XObject::kClass);
constinit const XRuntimeClass XStringArray::kClass =
    XRuntimeClass::Serializable<XStringArray>("XStringArray", &XObject::kClass);

void XByteArray::Serialize(XArchive& archive) { SerializeArray(*this, archive); }
void XWordArray::Serialize(XArchive& archive) { SerializeArray(*this, archive); }
void XDWordArray::Serialize(XArchive& archive) { SerializeArray(*this, archive); }
void XObArray::Serialize(XArchive& archive) { SerializeArray(*this, archive); }
void XStringArray::Serialize(XArchive& archive) { SerializeArray(*this, archive); }

}  // namespace kest
