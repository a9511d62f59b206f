#pragma once

#include <cstdint>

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

/// The kind for the property type in the low half of `propId`.
stdvt StdvtFromPropType(uint32_t propId);
/// `code` with the kind in its low half replaced by the property type that stores it.
uint32_t PropTypeFromStdvt(uint32_t code);

constexpr bool IsNumericKind(stdvt kind) { return kind >= stdvtDouble && kind <= stdvtChar; }

enum hlvCompareResult : int32_t {
    cmpNone = 0,  ///< The two values have no common order.
    cmpLess = 1,
    cmpGreater = 2,
    cmpEqual = 4,
};

}  // namespace kest::orbisdb
