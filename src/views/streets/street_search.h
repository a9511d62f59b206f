#pragma once

#include <span>

#include "geo/pixel.h"

namespace kest {

bool HasVertexIn(std::span<const QPoint> line, const PixelRect& box);

/// Tests points along each segment, about half the box apart.
bool HasSegmentIn(std::span<const QPoint> line, const PixelRect& box);

}  // namespace kest
