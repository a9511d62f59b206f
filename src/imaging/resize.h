#pragma once

#include "imaging/raster_image.h"

namespace kest {

enum class ResizeMode {
    Fast = 0,    ///< Takes the nearest pixel: crisp when the size hardly changes.
    Smooth = 1,  ///< Interpolates when enlarging and averages when reducing.
};

/// A rectangle in pixel units with fractions. Pixel (x, y) has its centre at (x + 0.5, y + 0.5).
struct SourceWindow {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

/// Scales the working area of `source` onto the working area of `target`, another image of the
/// same depth. An indexed target takes the source's palette; indices that are not levels of grey
/// cannot be blended, so they are always scaled in the fast mode.
ImageError Resize(const RasterImage& source, RasterImage& target, ResizeMode mode);

/// As above for a window whose edges may lie between pixels. Smooth results of neighbouring
/// windows join without a seam.
ImageError Resize(const RasterImage& source, const SourceWindow& window, RasterImage& target,
                  ResizeMode mode);

/// Replaces `image` by its working area scaled to the given size. A failure changes nothing.
ImageError ResizeTo(RasterImage& image, int width, int height, ResizeMode mode);

}  // namespace kest
