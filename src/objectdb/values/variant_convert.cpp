/*
 * Converts variants from one kind to another. Coerce picks the way by the source kind and writes
 * into a separate result, which must come in empty, because the helpers report success by whether
 * it has been filled. ChangeType moves that result into place only after success, so a failed
 * conversion changes neither the value nor the target.
 */
#include <cmath>
#include <optional>
#include <utility>

#include "objectdb/base/wide_string.h"
#include "objectdb/values/text_forms.h"
#include "objectdb/values/variant.h"
#include "platform/base/text_encoding.h"

namespace kest::orbisdb {
namespace {

/// The low 32 bits of the whole part; 0 for a number that has none within 64 bits.
uint32_t LowBits(double number) {
    constexpr double kInt64Limit = 0x1p63;
    // The negated test also catches NaN, which fails every comparison; casting such numbers to 64
    // bits would be undefined.
    if (!(std::abs(number) < kInt64Limit)) return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(number));
}

}  // namespace

void Variant::SetNumber(stdvt kind, double number) {
    const uint32_t bits = LowBits(number);
    switch (kind) {
    case stdvtDouble:
        return SetDouble(number);
    case stdvtFloat:
        // What is asked for as a float is kept as a long, after rounding to float precision:
        // 16777217 becomes 16777216.
        return SetLong(static_cast<int32_t>(LowBits(static_cast<float>(number))));
    case stdvtULong:
        return SetULong(bits);
    case stdvtUShort:
        // The narrow kinds keep the lowest bits instead of clamping: 300 as an unsigned char gives
        // 44, and 200 as a char gives -56.
        return SetUShort(static_cast<uint16_t>(bits));
    case stdvtUChar:
        return SetUChar(static_cast<uint8_t>(bits));
    case stdvtShort:
        return SetShort(static_cast<int16_t>(bits));
    case stdvtChar:
        return SetChar(static_cast<int8_t>(bits));
    default:
        return SetLong(static_cast<int32_t>(bits));
    }
}

bool Variant::CoerceText(stdvt kind, Variant& result) const {
    const char16_t* text = GetString();
    if (kind == stdvtString) {
        result.SetString(text);
    } else if (IsNumericKind(kind)) {
        if (const auto number = ParseNumber(text, kind)) result.SetNumber(kind, *number);
    } else if (kind == stdvtFileTime) {
        if (const auto time = ParseFileTime(text)) result.SetFileTime(*time);
    } else if (kind == stdvtBlob && text) {
        // The terminator belongs to the blob, so "ab" takes 6 bytes.
        result.SetBlob((ViewOrEmpty(text).size() + 1) * sizeof(char16_t), text);
    }
    return !result.IsEmpty();
}

bool Variant::CoerceNumber(stdvt kind, Variant& result) const {
    const std::optional<double> number = GetNumber();
    if (!number) return false;
    if (kind == stdvtString) result.SetString(FormatNumber(*number, GetVarType()).c_str());
    if (kind == stdvtBool) result.SetBool(*number != 0);
    if (IsNumericKind(kind)) result.SetNumber(kind, *number);
    // A kind that none of the tests above accepts leaves the result empty and so counts as a
    // failure.
    return !result.IsEmpty();
}

bool Variant::Coerce(stdvt kind, Variant& result) const {
    const stdvt source = GetVarType();
    if (source == stdvtString) return CoerceText(kind, result);

    if (source == stdvtFileTime && kind == stdvtString) {
        result.SetString(FormatFileTime(GetFileTime()).c_str());
        return true;
    }
    if (source == stdvtBlob && kind == stdvtString) {
        const ByteSpan bytes = GetBlob();
        result.SetString(bytes.data() ? TextFromBytes(bytes.data(), bytes.size()).c_str()
                                      : nullptr);
        return true;
    }
    return CoerceNumber(kind, result);
}

bool Variant::ChangeType(stdvt kind, Variant* target) {
    Variant result;
    // The result replaces the old value as a whole, so it has to bring the ordinal along.
    result.SetOrdinal(GetOrdinal());
    if (!Coerce(kind, result)) return false;
    *(target ? target : this) = std::move(result);
    return true;
}

bool Variant::FitToField(CEPROPID fieldPropId) {
    const stdvt kind = StdvtFromPropType(fieldPropId);
    // An empty value fits any field and stays empty.
    if (!IsEmpty() && GetVarType() != kind && !ChangeType(kind)) return false;
    // This comes last because ChangeType replaces the whole value, and a refused value must keep
    // its old propId.
    propId = fieldPropId;
    return true;
}

}  // namespace kest::orbisdb
