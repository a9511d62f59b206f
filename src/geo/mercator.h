#pragma once

#include <cstdint>

namespace kest {

// The spherical Mercator, in whole metres, in which Eagle receivers exchange positions.

int32_t LatitudeToMercatorY(double latitude);
int32_t LongitudeToMercatorX(double longitude);
double MercatorYToLatitude(int32_t y);
double MercatorXToLongitude(int32_t x);

}  // namespace kest
