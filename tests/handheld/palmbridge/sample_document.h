#pragma once

#include "platform/base/types.h"

namespace kest::test {

/// A plain picture of one colour or, with 8 bits, of one value.
Bytes PlainPicture(bool jpeg, int width, int height, int bitsPerPixel, uint8_t value);

/// A map document written out field by field: two tiles of `tileEdge` pixels, a 2 x 2 elevation
/// grid of 0x1234, one symbol with three styles, `routeStyles` route styles, and three notes of
/// which the first and the last have a photo.
Bytes SampleDocument(int tileEdge = 160, uint8_t routeStyles = 1);

}  // namespace kest::test
