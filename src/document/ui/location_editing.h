#pragma once

#include <QString>

#include "document/styles/kest_style.h"
#include "geo/geo_point.h"

namespace kest {

/// Lets the user type `position` (NAD83) in the displayed format and datum and, if `levels` is
/// given, choose the map levels. With `goTo` the map first shows the place. False for Cancel,
/// which changes nothing. OK stores the position rounded as shown; no level at all gives mask 0.
bool EditNoteLocation(CGeoPoint& position, LevelMask* levels, bool goTo, const QString& caption);

}  // namespace kest
