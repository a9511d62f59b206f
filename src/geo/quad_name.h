#pragma once

#include <QString>
#include <optional>

#include "geo/geo_rect.h"

namespace kest {

/// What the name of a map sheet says about it.
struct QuadSheet {
    CGeoRect bounds;  ///< Empty for an Alaskan sheet outside Alaska's latitudes.
    int series = 0;   ///< 0-4 lower 48 states, 5-9 Alaska, 10-14 Hawaii; most detailed first.
    int level = 0;    ///< 1 (national map) to 5 (7.5-minute quadrangle).
};

/// Decodes an upper-case name without extension, such as "N37122A1".
std::optional<QuadSheet> QuadNameToGeoRect(QStringView name);

}  // namespace kest
