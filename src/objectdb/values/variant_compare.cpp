/*
 * Puts two variants in order and matches text against a pattern. Compare tries numbers first, then
 * reads a text as the kind of the number on the other side, and at last compares two values of the
 * same kind. cmpNone says that the two have no order.
 */
#include "objectdb/values/variant.h"

#include <string_view>
#include "platform/base/text_encoding.h"

namespace kest::orbisdb {
namespace {

template <typename T>
hlvCompareResult Order(const T& a, const T& b) {
    if (a == b) return cmpEqual;
    return b < a ? cmpGreater : cmpLess;
}

// The step through 64 bits is needed because converting a negative double straight to an unsigned
// type is undefined.
uint32_t BitPattern(double integer) { return static_cast<uint32_t>(static_cast<int64_t>(integer)); }

/// Integers are equal when their 32-bit patterns are. A long and an unsigned long are ordered in
/// the type of the left one, every other pair by its true values.
hlvCompareResult CompareNumbers(const Variant& a, const Variant& b) {
    const stdvt kindA = a.GetVarType();
    const stdvt kindB = b.GetVarType();
    // The side matters: -1 as a long is less than 1 as an unsigned long, yet 1 on the left is also
    // less than that -1, which then reads as 4294967295.
    if (kindA == stdvtLong && kindB == stdvtULong) return Order(a.GetLong(), b.GetLong());
    if (kindA == stdvtULong && kindB == stdvtLong) return Order(a.GetULong(), b.GetULong());

    const double x = *a.GetNumber();
    const double y = *b.GetNumber();
    const bool integers = kindA != stdvtDouble && kindB != stdvtDouble;
    // A short -1 equals the unsigned long 4294967295, since both have the pattern 0xFFFFFFFF.
    return integers && BitPattern(x) == BitPattern(y) ? cmpEqual : Order(x, y);
}

/// Matches left to right and, on a mismatch, lets the latest "%" take one character more.
bool MatchesPattern(std::u16string_view text, std::u16string_view pattern) {
    constexpr size_t kNone = std::u16string_view::npos;
    size_t position = 0;
    size_t afterRun = kNone;
    size_t runEnd = 0;
    for (size_t i = 0; i < text.size();) {
        // Past the end of the pattern the zero matches no character, because a terminated text has
        // none inside.
        const char16_t wanted = position < pattern.size() ? pattern[position] : u'\0';
        if (wanted == u'%') {
            afterRun = ++position;
            runEnd = i;
        } else if (wanted == u'?' || wanted == text[i]) {
            ++position;
            ++i;
        } else if (afterRun != kNone) {
            // With "a%bd" and "abcbd", the first "b" fits but "d" fails on "c"; the run then grows
            // over "bc" and "bd" fits at the end.
            position = afterRun;
            i = ++runEnd;
        } else {
            return false;
        }
    }
    // Once the text is used up, only "%" may be left in the pattern, as it can stand for nothing.
    return pattern.find_first_not_of(u'%', position) == kNone;
}

}  // namespace

hlvCompareResult Variant::Compare(const Variant& other) const {
    const stdvt kind = GetVarType();
    const stdvt otherKind = other.GetVarType();
    if (IsNumericKind(otherKind) && GetNumber()) return CompareNumbers(*this, other);

    Variant read;
    if (kind == stdvtString && IsNumericKind(otherKind)) {
        return Coerce(otherKind, read) ? CompareNumbers(read, other) : cmpNone;
    }
    if (IsNumericKind(kind) && otherKind == stdvtString) {
        return other.Coerce(kind, read) ? CompareNumbers(*this, read) : cmpNone;
    }

    if (kind != otherKind) return cmpNone;
    switch (kind) {
    case stdvtString:
        // The order is by code unit, so "Z" comes before "a".
        return Order(ViewOrEmpty(GetString()), ViewOrEmpty(other.GetString()));
    case stdvtBool:
        return Order(GetBool(), other.GetBool());
    case stdvtFileTime:
        return Order(GetFileTime(), other.GetFileTime());
    case stdvtBin16:
        return Order(GetBin16(), other.GetBin16());
    // Two empty values or two blobs end here, even when they are alike.
    default:
        return cmpNone;
    }
}

bool Variant::IsLessOrEqual(const Variant& other) const {
    const hlvCompareResult order = Compare(other);
    // Values without an order give false, so false does not mean greater.
    return order == cmpLess || order == cmpEqual;
}

hlvCompareResult Variant::CompareWithLong(int32_t number) const {
    return GetNumber() ? CompareNumbers(*this, Variant(number)) : cmpNone;
}

bool Variant::Like(const char16_t* pattern) const {
    // An empty pattern matches nothing, not even an empty text.
    return GetVarType() == stdvtString && !ViewOrEmpty(pattern).empty() &&
           MatchesPattern(ViewOrEmpty(GetString()), pattern);
}

}  // namespace kest::orbisdb
