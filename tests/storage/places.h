/*
 * Describes a table of places with four columns and three sort orders, one on height alone, one
 * unique on name and one descending on height and name. Tests create it from Places and fill it
 * through AddPlace.
 */
#pragma once

#include "support/storage/test_volume.h"

namespace kest::test {

// A table of named places, which the tests of the back ends share.
inline constexpr CEPROPID kName = MakePropId(1, kPropTypeString);
inline constexpr CEPROPID kHeight = MakePropId(2, kPropTypeLong);
inline constexpr CEPROPID kPhoto = MakePropId(3, kPropTypeStream);
inline constexpr CEPROPID kIdentity = MakePropId(4, kPropTypeBin16);

inline SORTORDERSPECEX ByName() { return SortBy({kName}, kSortUnique); }
inline SORTORDERSPECEX ByHeight() { return SortBy({kHeight}); }
inline SORTORDERSPECEX ByHeightAndNameDown() {
    return SortBy({kHeight, kName}, 0, kSortDescending);
}

inline TableSchema Places(const char16_t* name = u"Places") {
    return {name,
            {kName, kHeight, kPhoto, kIdentity},
            {ByName(), ByHeight(), ByHeightAndNameDown()},
            kName};
}

inline CEOID AddPlace(const TestCursor& cursor, const char16_t* name, int32_t height) {
    // The ids 1 and 2 must match kName and kHeight. The row gets no photo and no identity.
    return cursor.Add({TextValue(1, name), LongValue(2, height)});
}

}  // namespace kest::test
