#pragma once

#include <QString>
#include <optional>

#include "geo/geo_point.h"

namespace kest {

/// A map level and the centre of the map on it.
struct MapPosition {
    int level = 1;
    CGeoPoint center;
};

/// "/KSX/000/3 37.5000000 -119.2500000/Trip.kso". A long file name loses its middle.
QString FormatPositionRecord(const MapPosition& position, const QString& fileName);

/// Nothing for any other text, and for a level that no region has.
std::optional<MapPosition> ParsePositionRecord(const QString& record);

}  // namespace kest
