#pragma once

#include "handheld/palmbridge/package/package_record.h"
#include "handheld/palmbridge/package/palm_image.h"

namespace kest::palmbridge {

/// Draws each symbol style, in its colours and framed, from the data of a document's symbol
/// library and style list. A style whose symbol the library lacks is left out.
CPackageRecord MakeSymbolBitmaps(ByteSpan library, ByteSpan styles, ColorType colors,
                                 Density density);

}  // namespace kest::palmbridge
