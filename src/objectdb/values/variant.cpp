#include "objectdb/values/variant.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "objectdb/values/variant_alloc.h"

namespace kest::orbisdb {
namespace {

CEBLOB DuplicateBytes(uint32_t size, const void* bytes) {
    if (!bytes) return {};
    auto* copy = static_cast<uint8_t*>(hlvCVariantAlloc::allocate(static_cast<int32_t>(size)));
    if (!copy) return {};
    std::copy_n(static_cast<const uint8_t*>(bytes), size, copy);
    return {size, copy};
}

}  // namespace

Variant::hlvCStdVariantT(const CEPROPVAL& source) {
    propId = source.propId;
    flags = source.flags;
    switch (GetVarType()) {
    case stdvtEmpty:
    case stdvtOther:
        break;
    case stdvtString:
        value.text = DuplicateText(source.value.text);
        break;
    case stdvtBlob:
    case stdvtBin16:
        value.blob = DuplicateBytes(source.value.blob.size, source.value.blob.data);
        break;
    case stdvtBool:
        value.boolean = source.value.boolean != 0;
        break;
    default:
        value = source.value;
    }
}

Variant::hlvCStdVariantT(Variant&& source) noexcept : Variant() {
    std::swap<CEPROPVAL>(*this, source);
}

Variant& Variant::operator=(Variant source) noexcept {
    std::swap<CEPROPVAL>(*this, source);
    return *this;
}

CEVALUNION& Variant::Store(stdvt kind) {
    const stdvt held = GetVarType();
    if (held == stdvtString) hlvCVariantAlloc::deallocate(value.text);
    if (held == stdvtBlob || held == stdvtBin16) hlvCVariantAlloc::deallocate(value.blob.data);
    value = {};
    SetVarType(kind);
    return value;
}

void Variant::Clear() { Store(stdvtEmpty); }

void Variant::Copy(const Variant& source) {
    const stdvt kind = source.GetVarType();
    if (kind == stdvtOther) return;

    Variant copy(source);
    Store(kind) = std::exchange(copy.value, {});
}

void Variant::SetVarType(stdvt kind) {
    flags = kind == stdvtEmpty ? kPropDelete : 0;
    const bool known = kind >= stdvtEmpty && kind <= stdvtBin16;
    propId = MakePropId(GetOrdinal(), PropType(PropTypeFromStdvt(known ? kind : stdvtLong)));
}

void Variant::SetBool(uint8_t truth) { Store(stdvtBool).boolean = truth; }

void Variant::SetFileTime(FileTime time) { Store(stdvtFileTime).time = time; }

void Variant::SetString(const char16_t* text) {
    char16_t* copy = DuplicateText(text);
    Store(stdvtString).text = copy;
}

void Variant::SetBlob(uint32_t size, const void* bytes) {
    const CEBLOB copy = DuplicateBytes(size, bytes);
    Store(stdvtBlob).blob = copy;
}

void Variant::SetBin16(const Guid& bytes) {
    SetBlob(sizeof bytes.bytes, bytes.bytes.data());
    SetVarType(stdvtBin16);
}

ByteSpan Variant::GetBlob() const {
    if (!Holds(stdvtBlob, stdvtBin16) || !value.blob.data) return {};
    return {value.blob.data, value.blob.size};
}

Guid Variant::GetBin16() const {
    Guid result;
    const ByteSpan bytes = GetBlob();
    std::copy_n(bytes.begin(), std::min(bytes.size(), result.bytes.size()), result.bytes.begin());
    return result;
}

std::optional<double> Variant::GetNumber() const {
    switch (GetVarType()) {
    case stdvtDouble:
        return GetDouble();
    case stdvtULong:
        return GetULong();
    case stdvtUShort:
        return GetUShort();
    case stdvtLong:
        return GetLong();
    case stdvtShort:
        return GetShort();
    case stdvtBool:
        return GetBool() ? 1 : 0;
    default:
        return std::nullopt;
    }
}

}  // namespace kest::orbisdb
