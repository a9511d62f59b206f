#pragma once

// What a reader needs to measure on a printed map. Both draw in black, in dots.

#include "geo/geo_point.h"
#include "geo/pixel.h"

class QPainter;

namespace kest {

/// Two bars of round lengths, in miles or feet and in metric units, centred in `rect`.
void DrawScaleBars(QPainter& painter, const PixelRect& rect, double metersPerDot);

/// True north, and magnetic north with today's declination at `point` if `withMagnetic`.
void DrawNorthArrows(QPainter& painter, const PixelRect& rect, CGeoPoint point, bool withMagnetic);

}  // namespace kest
