#pragma once

#include <optional>

#include "geo/datum.h"
#include "geo/geo_point.h"

namespace kest {

/// The band letter of the polar caps, which UTM does not cover.
constexpr char kNoUtmBand = '*';

/// The bands on either side of the equator. UtmToGeo needs only the hemisphere of a band, so a
/// form that asks for no more than that passes one of these.
constexpr char kFirstNorthernBand = 'N';
constexpr char kLastSouthernBand = 'M';
constexpr bool IsNorthernBand(char band) { return band >= kFirstNorthernBand; }

struct UtmPoint {
    double northing = 0;  ///< Metres.
    double easting = 0;   ///< Metres.
    int zone = 0;         ///< 1 to 60.
    char band = 'N';      ///< 'C' to 'X'; letters before 'N' are south of the equator.
};

/// Projects `point` on the ellipsoid of `datum`, in `zone` or else in the point's own zone (the
/// western one on a boundary). The point must already be on that datum: nothing is shifted.
/// Within 1 mm inside the zone and well beyond it. Beyond 84 N and 80 S gives kNoUtmBand and
/// 0 metres.
UtmPoint GeoToUtm(CGeoPoint point, Datum datum, std::optional<int> zone = std::nullopt);

struct GeoDegrees {
    double longitude = 0;
    double latitude = 0;
};

/// The inverse on the ellipsoid of `datum`, within 1 mm: unshifted and not yet rounded to units.
GeoDegrees UtmToDegrees(const UtmPoint& utm, Datum datum);

/// The same as a point, a unit being about 13 mm. Unlike GeoToUtm it does shift: the result is
/// NAD83, unless a NAD27 position lies outside every shift grid.
CGeoPoint UtmToGeo(const UtmPoint& utm, Datum datum);

}  // namespace kest
