#pragma once

#include <array>
#include <cstdint>

#include "platform/base/ce_types.h"

namespace kest::orbisdb {

/// The kinds of value. The numbers stand in streams. Float, UChar and Char can be asked for but
/// are stored, and read back, as Long.
enum stdvt : int32_t {
    stdvtEmpty = 0,
    stdvtOther = 1,  ///< A property type that the library does not interpret.
    stdvtString = 3,
    stdvtDouble = 4,
    stdvtFloat = 5,
    stdvtULong = 6,
    stdvtUShort = 7,
    stdvtUChar = 8,
    stdvtLong = 9,
    stdvtShort = 10,
    stdvtChar = 11,
    stdvtBool = 12,
    stdvtFileTime = 13,
    stdvtBlob = 14,
    stdvtBin16 = 15,
};

namespace value_kind_detail {

struct StoredKind {
    stdvt kind;
    uint16_t propType;
};

/// The property type that stores each kind. Kinds that are not listed are stored as Long, and
/// property types that are not listed are of no kind that the library interprets.
inline constexpr StoredKind kStoredKinds[] = {
    {stdvtLong, kPropTypeLong},     {stdvtString, kPropTypeString},
    {stdvtDouble, kPropTypeDouble}, {stdvtULong, kPropTypeULong},
    {stdvtUShort, kPropTypeUShort}, {stdvtShort, kPropTypeShort},
    {stdvtBool, kPropTypeBool},     {stdvtFileTime, kPropTypeFileTime},
    {stdvtBlob, kPropTypeStream},   {stdvtBin16, kPropTypeBin16},
};

// Every value asks for its kind several times on each change, so both directions are arrays.

inline constexpr auto kKindOfPropType = [] {
    std::array<stdvt, kPropTypeBin16 + 1> kinds{};
    kinds.fill(stdvtOther);
    for (const StoredKind& stored : kStoredKinds) kinds[stored.propType] = stored.kind;
    return kinds;
}();

inline constexpr auto kPropTypeOfKind = [] {
    std::array<uint16_t, stdvtBin16 + 1> types{};
    types.fill(kPropTypeLong);
    for (const StoredKind& stored : kStoredKinds) types[stored.kind] = stored.propType;
    return types;
}();

}  // namespace value_kind_detail

/// The kind for the property type in the low half of `propId`.
constexpr stdvt StdvtFromPropType(uint32_t propId) {
    const uint16_t type = PropType(propId);
    return type < value_kind_detail::kKindOfPropType.size()
               ? value_kind_detail::kKindOfPropType[type]
               : stdvtOther;
}

/// `code` with the kind in its low half replaced by the property type that stores it.
constexpr uint32_t PropTypeFromStdvt(uint32_t code) {
    const uint16_t kind = PropType(code);
    return MakePropId(PropField(code), kind < value_kind_detail::kPropTypeOfKind.size()
                                           ? value_kind_detail::kPropTypeOfKind[kind]
                                           : kPropTypeLong);
}

constexpr bool IsNumericKind(stdvt kind) { return kind >= stdvtDouble && kind <= stdvtChar; }

enum hlvCompareResult : int32_t {
    cmpNone = 0,  ///< The two values have no common order.
    cmpLess = 1,
    cmpGreater = 2,
    cmpEqual = 4,
};

}  // namespace kest::orbisdb
