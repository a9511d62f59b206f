#pragma once

#include "geo/geo_rect.h"

namespace kest {

// The extents of the three mapped regions.

inline CGeoRect Lower48Box() { return CGeoRect::FromDegrees(-125, 50, -66, 24); }
inline CGeoRect AlaskaBox() { return CGeoRect::FromDegrees(-188, 72, -128, 51); }
inline CGeoRect HawaiiBox() { return CGeoRect::FromDegrees(-161, 23, -154, 18); }

}  // namespace kest
