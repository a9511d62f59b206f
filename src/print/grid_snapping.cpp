/*
 * Moves points and areas onto the crossings of the grid set in the preferences. A point is first
 * taken to the displayed datum and then rounded there, in degrees or in UTM metres; areas are
 * snapped corner by corner through the same function.
 */
#include "print/grid_snapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "document/position_text.h"
#include "geo/datum_shifter.h"
#include "geo/distance.h"
#include "geo/geo_context.h"
#include "geo/utm.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

// At least 1, here and for metres, because Nearest divides by the step.
double GridDegrees() { return std::max(Prefs().GridSeconds, 1) / 3600.0; }
double GridMeters() { return std::max(Prefs().GridMeters, 1); }
// With a step of 500, 1260 is 2.52 steps, rounds to 3 and gives 1500.
double Nearest(double value, double step) { return std::round(value / step) * step; }

/// The width and height of a cell at `point`, in units.
std::pair<int64_t, int64_t> CellSize(CGeoPoint point) {
    if (Prefs().GridLatLon) return {DegreesToFixed(GridDegrees()), DegreesToFixed(GridDegrees())};
    const double miles = KilometersToMiles(GridMeters() / 1000);
    // A degree of longitude shrinks towards the poles, so the width depends on the latitude of
    // `point`.
    return {DegreesToFixed(miles * DegreesLongitudePerMile(point)),
            DegreesToFixed(miles * DegreesLatitudePerMile(point))};
}

}  // namespace

CGeoPoint SnapToGrid(CGeoPoint point) {
    const CGeoPoint shown = ToDisplayDatum(point);
    if (Prefs().GridLatLon) {
        CGeoPoint crossing = CGeoPoint::FromDegrees(Nearest(shown.GetLongitude(), GridDegrees()),
                                                    Nearest(shown.GetLatitude(), GridDegrees()));
        // The rounding was done in NAD27, so the crossing has to be shifted back.
        if (GetDisplayDatum() == Datum::kNad27)
            GetDatumShifter().ShiftPoint(crossing, DatumShift::kToNad83);
        return crossing;
    }
    UtmPoint utm = GeoToUtm(shown, GetDisplayDatum());
    // Without a UTM band there is nothing to round; the caller gets its own point, not the shifted
    // one.
    if (utm.band == kNoUtmBand) return point;
    utm.easting = Nearest(utm.easting, GridMeters());
    utm.northing = Nearest(utm.northing, GridMeters());
    return UtmToGeo(utm, GetDisplayDatum());
}

CGeoRect SnapToGrid(const CGeoRect& area) {
    const CGeoPoint northWest = SnapToGrid(area.TopLeft());
    const auto [width, height] = CellSize(northWest);
    // A small area could have both corners snap to the same crossing. Moving the second corner out
    // to a full cell first keeps them apart; y grows southwards.
    const CGeoPoint southEast(std::max<int64_t>(area.right, northWest.x + width),
                              std::max<int64_t>(area.bottom, northWest.y + height));
    return {northWest, SnapToGrid(southEast)};
}

}  // namespace kest
