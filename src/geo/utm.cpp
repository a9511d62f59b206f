/*
 * Converts between geographic positions and UTM metres by scaling and offsetting the transverse
 * Mercator of the datum's ellipsoid. GeoToUtm settles zone and band before it projects;
 * UtmToDegrees undoes the same scale and offsets, and UtmToGeo builds on it. A round trip on NAD27
 * needs a shift in between, because UtmToGeo moves its result to NAD83 while GeoToUtm takes its
 * input as it is.
 */
#include "geo/utm.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "geo/transverse_mercator.h"

namespace kest {
namespace {

// GRS80, which NAD83 uses, and Clarke 1866, the ellipsoid of NAD27.
const CTransverseMercator& ProjectionOf(Datum datum) {
    static const CTransverseMercator grs80(6378137, 1 / 298.257222101);
    static const CTransverseMercator clarke1866(6378206.4, 1 - 6356583.8 / 6378206.4);
    return datum == Datum::kNad83 ? grs80 : clarke1866;
}

constexpr double kScale = 0.9996;
constexpr double kFalseEasting = 500'000;
constexpr double kFalseNorthing = 10'000'000;
constexpr int kZoneCount = 60;
constexpr double kZoneDegrees = 6;
constexpr double kHalfZoneRadians = 0.05235987755983333;

constexpr double kSouthLimit = -80;
constexpr double kNorthLimit = 84;
constexpr double kBandDegrees = 8;
// X appears twice because it is twelve degrees tall.
constexpr std::string_view kBands = "CDEFGHJKLMNPQRSTUVWXX";

// An odd number of half zones: zone 1 gives -59, or 177 W, and zone 31 gives 1, or 3 E.
double CentralMeridian(int zone) { return (2.0 * zone - kZoneCount - 1) * kHalfZoneRadians; }

int ValidZone(int zone) {
    if (zone < 1) return kZoneCount;
    return zone > kZoneCount ? 1 : zone;
}

/// Radians east of the zone's central meridian, the short way round.
double FromCentralMeridian(double longitude, int zone) {
    const double difference = longitude * kRadiansPerDegree - CentralMeridian(zone);
    // Across the date line the plain difference nearly circles the globe: 179 E less the 177 W of
    // zone 1 is 356 degrees, which becomes -4.
    return std::abs(difference) > std::numbers::pi
               ? std::remainder(difference, 2 * std::numbers::pi)
               : difference;
}

}  // namespace

UtmPoint GeoToUtm(CGeoPoint point, Datum datum, std::optional<int> zone) {
    const double latitude = point.GetLatitude();
    double longitude = point.GetLongitude();
    if (longitude <= -180) longitude += 360;

    UtmPoint utm;
    utm.zone = ValidZone(zone ? *zone : CeilToInt((longitude + 180) / kZoneDegrees));
    if (latitude > kNorthLimit || latitude < kSouthLimit) {
        utm.band = kNoUtmBand;
        return utm;
    }
    // The limits tested above keep the index within 0 to 20: the equator gives 10, which is 'N',
    // and 84 N gives 20.5, cut to the second 'X'.
    utm.band = kBands[static_cast<size_t>((latitude - kSouthLimit) / kBandDegrees)];

    const CTransverseMercator::Plane plane = ProjectionOf(datum).Forward(
        {latitude * kRadiansPerDegree, FromCentralMeridian(longitude, utm.zone)});
    utm.easting = kScale * plane.east + kFalseEasting;
    utm.northing = kScale * plane.north;
    if (latitude < 0) utm.northing += kFalseNorthing;
    return utm;
}

GeoDegrees UtmToDegrees(const UtmPoint& utm, Datum datum) {
    const double northing = IsNorthernBand(utm.band) ? utm.northing : utm.northing - kFalseNorthing;
    const CTransverseMercator::Geographic geographic =
        ProjectionOf(datum).Inverse({northing / kScale, (utm.easting - kFalseEasting) / kScale});
    // The sum is not wrapped: a point 4 degrees east of the meridian of zone 60 comes out as 181.
    return {(CentralMeridian(utm.zone) + geographic.longitude) * kDegreesPerRadian,
            geographic.latitude * kDegreesPerRadian};
}

CGeoPoint UtmToGeo(const UtmPoint& utm, Datum datum) {
    const GeoDegrees degrees = UtmToDegrees(utm, datum);
    CGeoPoint point = CGeoPoint::FromDegrees(degrees.longitude, degrees.latitude);
    if (datum == Datum::kNad27) GetDatumShifter().ShiftPoint(point, DatumShift::kToNad83);
    return point;
}

}  // namespace kest
