#pragma once

#include "imaging/raster_image.h"

// These change the colour bytes of the working area and leave alpha alone. They take grey and
// true-colour images; one with a palette of colours gives BadDepth.

namespace kest {

/// Adds `amount`, which may be negative, and clamps to 0..255.
ImageError ChangeBrightness(RasterImage& image, int amount);

/// Raises each value, as a fraction of 255, to the power `gamma`. Below 1 brightens.
ImageError ApplyGamma(RasterImage& image, double gamma);

/// Stretches the values so that the darkest becomes 0 and the lightest 255.
ImageError SpreadHistogram(RasterImage& image);

}  // namespace kest
