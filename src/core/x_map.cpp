/*
 * Computes the key hashes that place map entries in buckets, and stores and loads the two
 * serialisable maps. Both Serialize methods share one template, which writes the count and then
 * the pairs.
 */
#include "core/x_map.h"

#include "core/x_archive.h"

namespace kest {
namespace {

constexpr uint32_t kHashFactor = 33;
// Objects are aligned, so the low bits of their addresses say nothing.
constexpr int kAlignmentBits = 4;

template <typename Value>
void SerializeMap(XMap<XString, Value>& map, XArchive& archive) {
    XString key;
    Value value{};
    if (archive.IsStoring()) {
        archive.WriteCount(map.GetCount());
        for (auto position = map.GetStartPosition(); position;) {
            map.GetNextAssoc(position, key, value);
            archive << key << value;
        }
        return;
    }
    for (int left = archive.ReadElementCount(); left > 0; --left) {
        archive >> key >> value;
        // Loading merges into the map: a key already present gets the new value, and other entries
        // stay.
        map.SetAt(key, value);
    }
}

}  // namespace

uint32_t XHashKey(const char* key) {
    uint32_t hash = 0;
    // "ab" gives 97 * 33 + 98 = 3299, which is bucket 1 of 17. The cast fixes the sign of bytes
    // from 0x80 up, so the hash is the same where plain char is unsigned.
    for (; *key; ++key) hash = hash * kHashFactor + static_cast<signed char>(*key);
    return hash;
}

uint32_t XHashKey(const char16_t* key) {
    uint32_t hash = 0;
    for (; *key; ++key) hash = hash * kHashFactor + *key;
    return hash;
}

uint32_t XHashKey(const void* key) {
    // Addresses 0x1230 and 0x1240 give 0x123 and 0x124, which fall into neighbouring buckets.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key) >> kAlignmentBits);
}

constinit const XRuntimeClass XMapPtrToPtr::kClass =
    XRuntimeClass::Of<XMapPtrToPtr>("XMapPtrToPtr", &XObject::kClass);
constinit const XRuntimeClass XMapStringToPtr::kClass =
    XRuntimeClass::Of<XMapStringToPtr>("XMapStringToPtr", &XObject::kClass);
constinit const XRuntimeClass XMapStringToOb::kClass =
    XRuntimeClass::Serializable<XMapStringToOb>("XMapStringToOb", &XObject::kClass);
constinit const XRuntimeClass XMapStringToString::kClass =
    XRuntimeClass::Serializable<XMapStringToString>("XMapStringToString", &XObject::kClass);

void XMapStringToOb::Serialize(XArchive& archive) { SerializeMap(*this, archive); }
void XMapStringToString::Serialize(XArchive& archive) { SerializeMap(*this, archive); }

}  // namespace kest
