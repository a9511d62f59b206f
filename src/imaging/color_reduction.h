#pragma once

#include "imaging/raster_image.h"

// Each conversion makes `result` a new image of the size of the working area of `source`, which
// may have any depth. `result` may be `source` itself, and is unchanged after a failure.

namespace kest {

enum class Dither {
    None,       ///< Each pixel takes its nearest colour.
    Diffusion,  ///< What a pixel misses is passed on to its neighbours.
};

/// To 24 or 32 bits, or to 8: an indexed image keeps its palette, any other is reduced.
ImageError ConvertDepth(const RasterImage& source, RasterImage& result, int bitsPerPixel);

/// To 8 bits, with a palette chosen for the picture. Exact when it has at most 256 colours.
ImageError ReduceTo256Colors(const RasterImage& source, RasterImage& result);

/// To 8 bits whose values are levels of grey.
ImageError ConvertToGrey(const RasterImage& source, RasterImage& result);

/// To 8 bits with the given palette of 1 to 256 colours.
ImageError MatchPalette(const RasterImage& source, const Palette& palette, RasterImage& result,
                        Dither dither = Dither::None);

/// To 1 bit: index 0 is black and 1 is white.
ImageError ConvertToBlackAndWhite(const RasterImage& source, RasterImage& result, Dither dither);

}  // namespace kest
