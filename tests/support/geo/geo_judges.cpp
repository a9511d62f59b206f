/*
 * Answers geodetic questions with PROJ and GeographicLib, to hold against the program's own
 * results. RegionPoints supplies places to ask about, and ProjUtm keeps a projection for each zone
 * and hemisphere. The reference functions work in degrees; their CGeoPoint overloads only convert
 * and pass on. GeographicLib takes latitude first, while GeoDegrees is filled with longitude
 * first.
 */
#include "support/geo/geo_judges.h"

#include <proj.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicExact.hpp>
#include <string>

#include "geo/region_boxes.h"

namespace kest::test {

// Starts at each box's left and top edges, so the right and bottom ones are met only where the
// step divides the box evenly. The step must come to at least one fixed unit, or the loops never
// end.
std::vector<CGeoPoint> RegionPoints(double step) {
    std::vector<CGeoPoint> points;
    for (const CGeoRect& box : {Lower48Box(), AlaskaBox(), HawaiiBox()}) {
        for (int64_t x = box.left; x <= box.right; x += DegreesToFixed(step)) {
            for (int64_t y = box.top; y <= box.bottom; y += DegreesToFixed(step))
                points.emplace_back(x, y);
        }
    }
    return points;
}

// Only the ellipsoid differs between the datums, so no datum shift enters the results. Zone n is
// stored at index n - 1.
ProjUtm::ProjUtm(Datum datum) {
    const std::string projection =
        datum == Datum::kNad83 ? "+proj=utm +ellps=GRS80" : "+proj=utm +ellps=clrk66";
    for (int zone = 1; zone <= 60; ++zone) {
        const std::string zoned = projection + " +zone=" + std::to_string(zone);
        m_zones.emplace_back(proj_create(nullptr, zoned.c_str()), proj_destroy);
        m_southZones.emplace_back(proj_create(nullptr, (zoned + " +south").c_str()), proj_destroy);
    }
}

UtmPoint ProjUtm::Project(CGeoPoint point, int zone) const {
    // A bare PROJ projection takes radians, longitude first.
    const PJ_COORD position =
        proj_coord(proj_torad(point.GetStandardLongitude()), proj_torad(point.GetLatitude()), 0, 0);
    // The equator itself counts as north. A zone outside 1 to 60 makes at() throw.
    const auto& zones = point.GetLatitude() < 0 ? m_southZones : m_zones;
    const PJ_COORD projected = proj_trans(zones.at(zone - 1).get(), PJ_FWD, position);
    // PROJ gives the easting as x, but the northing goes first here.
    return {projected.xy.y, projected.xy.x, zone};
}

Geodesic ReferenceGeodesic(GeoDegrees from, GeoDegrees to) {
    Geodesic way;
    // Azimuths are in degrees clockwise from north; the final one is the direction of travel on
    // arrival, not the way back.
    GeographicLib::GeodesicExact::WGS84().Inverse(from.latitude, from.longitude, to.latitude,
                                                  to.longitude, way.meters, way.azimuth,
                                                  way.finalAzimuth);
    return way;
}

double ReferenceMeters(GeoDegrees from, GeoDegrees to) {
    double meters = 0;
    GeographicLib::GeodesicExact::WGS84().Inverse(from.latitude, from.longitude, to.latitude,
                                                  to.longitude, meters);
    return meters;
}

GeoDegrees ReferenceDestination(GeoDegrees from, double azimuth, double meters) {
    GeoDegrees to;
    GeographicLib::GeodesicExact::WGS84().Direct(from.latitude, from.longitude, azimuth, meters,
                                                 to.latitude, to.longitude);
    return to;
}

Geodesic ReferenceGeodesic(CGeoPoint from, CGeoPoint to) {
    return ReferenceGeodesic(GeoDegrees{from.GetLongitude(), from.GetLatitude()},
                             GeoDegrees{to.GetLongitude(), to.GetLatitude()});
}

double ReferenceMeters(CGeoPoint from, CGeoPoint to) {
    return ReferenceMeters(GeoDegrees{from.GetLongitude(), from.GetLatitude()},
                           GeoDegrees{to.GetLongitude(), to.GetLatitude()});
}

double LibraryMeters(CGeoPoint from, CGeoPoint to) {
    double meters = 0;
    GeographicLib::Geodesic::WGS84().Inverse(from.GetLatitude(), from.GetLongitude(),
                                             to.GetLatitude(), to.GetLongitude(), meters);
    return meters;
}

}  // namespace kest::test
