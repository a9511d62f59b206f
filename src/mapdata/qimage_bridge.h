#pragma once

#include <QImage>

#include "geo/pixel.h"
#include "imaging/raster_image.h"

namespace kest {

/// A QImage over the pixels of `image`, for a QPainter to draw on. Nothing is copied, so it must
/// not outlive them. 32 bits give Format_RGB32, the quickest to paint; an empty image gives a null.
QImage ShareAsQImage(RasterImage& image);
/// The same for reading. Only the pixels of an image with a palette of colours are copied.
QImage ShareAsQImage(const RasterImage& image);

/// Makes `result` a copy of `picture` with 24 or 32 bits per pixel, without its transparency.
[[nodiscard]] ImageError CopyFromQImage(const QImage& picture, RasterImage& result,
                                        int bitsPerPixel = 24);

constexpr ImageArea ToImageArea(const PixelRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace kest
