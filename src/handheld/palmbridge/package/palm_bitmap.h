#pragma once

#include "imaging/raster_image.h"
#include "platform/base/types.h"

namespace kest::palmbridge {

enum class Density { Standard, High };

/// `image`, of any depth, as a Palm OS bitmap of 1, 2, 4, 8, 16 or 24 bits a pixel. Up to 4 bits
/// these are greys from white to black; 8 bits index the system's colour table.
Bytes EncodePalmBitmap(const RasterImage& image, int pixelSize, Density density);

/// The ten greys that the 256-colour palettes hold besides those of their colour cube.
inline constexpr uint8_t kExtraGreys[] = {17, 34, 68, 85, 119, 136, 170, 187, 221, 238};

}  // namespace kest::palmbridge
