#pragma once

#include <QString>

#include "views/tools/map_tool.h"

namespace kest {

class CKestObject;

/// Finds what the mouse is over and what a press there would do, and sets the view's hot objects,
/// label and cursor and the status message to match. Repaints only if the picture changes.
void UpdateHover(CKestView& view, const MapMouse& mouse);

/// The name and measures of a freehand route or a direction line; empty for other objects.
QString DescribeLine(const CKestObject& object);

/// "Dir: 45.00°TN, 1.20 miles".
QString DescribeDirection(CGeoPoint from, CGeoPoint to);

/// Whether `point` is at most `margin` pixels from an edge of a view of `size`, or beyond one.
bool IsNearEdge(PixelPoint point, PixelSize size, int margin);

}  // namespace kest
