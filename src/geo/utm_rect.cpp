/*
 * Moves a box to the other datum by way of its corners' geographic positions. UtmToGeo brings the
 * corners to NAD83 where it can, ShiftToNad27 takes them on when that is the target, and GeoToUtm
 * projects them again to find the new extremes.
 */
#include "geo/utm_rect.h"

#include <algorithm>
#include <array>

#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "geo/utm.h"

namespace kest {
namespace {

using Corners = std::array<CGeoPoint, 4>;

/// Shifts all corners or none.
bool ShiftToNad27(Corners& corners) {
    // Works on a copy, so a failure at the third corner does not leave two on NAD27.
    Corners shifted = corners;
    for (CGeoPoint& corner : shifted) {
        if (!GetDatumShifter().ShiftPoint(corner, DatumShift::kToNad27)) return false;
    }
    corners = shifted;
    return true;
}

}  // namespace

bool CUtmRect::ConvertDatum(DatumShift shift) {
    const bool toNad27 = shift == DatumShift::kToNad27;
    const Datum source = toNad27 ? Datum::kNad83 : Datum::kNad27;
    Corners corners{UtmToGeo({north, west, zone, northBand}, source),
                    UtmToGeo({north, east, zone, northBand}, source),
                    UtmToGeo({south, west, zone, southBand}, source),
                    UtmToGeo({south, east, zone, southBand}, source)};
    const Datum target = toNad27 && ShiftToNad27(corners) ? Datum::kNad27 : Datum::kNad83;

    // The box's own zone is forced, since a corner just over a zone boundary would otherwise get
    // eastings of the neighbouring zone.
    const UtmPoint northWest = GeoToUtm(corners[0], target, zone);
    const UtmPoint northEast = GeoToUtm(corners[1], target, zone);
    const UtmPoint southWest = GeoToUtm(corners[2], target, zone);
    const UtmPoint southEast = GeoToUtm(corners[3], target, zone);
    // Band letters rise northwards, so the greatest is the northernmost.
    northBand = std::max(northWest.band, northEast.band);
    southBand = std::min(southWest.band, southEast.band);
    west = std::min(northWest.easting, southWest.easting);
    north = std::max(northWest.northing, northEast.northing);
    east = std::max(northEast.easting, southEast.easting);
    south = std::min(southWest.northing, southEast.northing);
    return target != source;
}

}  // namespace kest
