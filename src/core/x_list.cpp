/*
 * Stores and loads object and string lists through an archive and defines the runtime classes of
 * the three list types. Both Serialize methods share one template, in which the count comes before
 * the values.
 */
#include "core/x_list.h"

#include "core/x_archive.h"

namespace kest {
namespace {

template <typename Value>
void SerializeList(XList<Value>& list, XArchive& archive) {
    if (archive.IsStoring()) {
        archive.WriteCount(list.GetCount());
        for (auto position = list.GetHeadPosition(); position;) archive << list.GetNext(position);
        return;
    }
    // Loading does not empty the list first: one with 2 values that reads a count of 3 ends with
    // 5.
    for (int left = archive.ReadElementCount(); left > 0; --left) {
        Value value{};
        archive >> value;
        list.AddTail(std::move(value));
    }
}

}  // namespace

constinit const XRuntimeClass XPtrList::kClass =
    XRuntimeClass::Of<XPtrList>("XPtrList", &XObject::kClass);
constinit const XRuntimeClass XObList::kClass =
    XRuntimeClass::Serializable<XObList>("XObList", &XObject::kClass);
constinit const XRuntimeClass XStringList::kClass =
    XRuntimeClass::Serializable<XStringList>("XStringList", &XObject::kClass);

void XObList::Serialize(XArchive& archive) { SerializeList(*this, archive); }
void XStringList::Serialize(XArchive& archive) { SerializeList(*this, archive); }

}  // namespace kest
