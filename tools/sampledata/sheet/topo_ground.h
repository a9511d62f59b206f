#pragma once

#include "sampledata/sheet/sheet.h"

namespace kest::sample {

/// Every fifth contour is heavier and carries its height.
constexpr int kIndexContourEvery = 5;

/// Paints woodland, contours and the lake into a 32-bit image that starts at `origin` of `grid`.
void PaintTopoGround(RasterImage& image, QPoint origin, const PixelGrid& grid, int level);

}  // namespace kest::sample
