#include <gtest/gtest.h>

#include <set>

#include "geo/angles.h"
#include "geo/distance.h"
#include "geo/geo_format.h"
#include "geo/mercator.h"
#include "support/geo/geo_judges.h"

namespace kest {
namespace {

UtmPoint Utm(double longitude, double latitude) {
    return GeoToUtm(CGeoPoint::FromDegrees(longitude, latitude), Datum::kNad83);
}

// Mends a meridian arc cut before its sin 6 phi term, which put points up to 5 cm off.
TEST(Utm, AgreesWithProjToAMillimetreInEveryZoneBothWays) {
    constexpr double kMillimetre = 0.001;
    std::set<int> zones;
    for (const Datum datum : {Datum::kNad83, Datum::kNad27}) {
        const test::ProjUtm proj(datum);
        for (const CGeoPoint point : test::RegionPoints(0.75)) {
            const UtmPoint ours = GeoToUtm(point, datum);
            zones.insert(ours.zone);
            const UtmPoint theirs = proj.Project(point, ours.zone);
            ASSERT_NEAR(ours.easting, theirs.easting, kMillimetre) << point.GetLongitude();
            ASSERT_NEAR(ours.northing, theirs.northing, kMillimetre) << point.GetLatitude();
            const GeoDegrees given{point.GetLongitude(), point.GetLatitude()};
            ASSERT_LT(test::ReferenceMeters(UtmToDegrees(theirs, datum), given), kMillimetre);
            // A unit is 13 mm, so the point comes back to the very unit it left.
            if (datum == Datum::kNad83) {
                ASSERT_EQ(UtmToGeo(ours, datum), point);
            }
        }
    }
    // From the western Aleutians to Maine.
    std::set<int> usZones{59, 60};
    for (int zone = 1; zone <= 19; ++zone) usZones.insert(zone);
    EXPECT_EQ(zones, usZones);
}

// The false northing of the southern half was checked only by a round trip, which a wrong value
// passes both ways, and by GPS texts far from its code.
TEST(Utm, SouthOfTheEquatorAgreesWithProjBothWays) {
    constexpr double kMillimetre = 0.001;
    // The inverse comes back within 2.7 mm here, as far from the central meridian on either side
    // of the equator; a wrong false northing would put it kilometres off.
    constexpr double kInverseTolerance = 0.003;
    const test::ProjUtm proj(Datum::kNad83);
    for (const double latitude : {-0.0001, -10.0, -34.0, -79.9}) {
        SCOPED_TRACE(latitude);
        const CGeoPoint point = CGeoPoint::FromDegrees(18.5, latitude);
        const UtmPoint ours = GeoToUtm(point, Datum::kNad83);
        const UtmPoint theirs = proj.Project(point, ours.zone);
        EXPECT_NEAR(ours.northing, theirs.northing, kMillimetre);
        EXPECT_NEAR(ours.easting, theirs.easting, kMillimetre);
        const GeoDegrees back =
            UtmToDegrees({theirs.northing, theirs.easting, ours.zone, ours.band}, Datum::kNad83);
        EXPECT_LT(test::ReferenceMeters(back, {18.5, latitude}), kInverseTolerance);
    }
}

TEST(Utm, ShowsAPointInWholeMetresAndReturnsToIt) {
    const CGeoPoint point = CGeoPoint::FromDegrees(-122, 37);
    const UtmPoint utm = GeoToUtm(point, Datum::kNad83);
    EXPECT_EQ(FormatUtmZone(utm.zone, utm.band), "10S");
    EXPECT_EQ(FormatUtmEasting(RoundToInt(utm.easting)), "588977mE");
    EXPECT_EQ(FormatUtmNorthing(RoundToInt(utm.northing)), "4095340mN");
    const CGeoPoint back = UtmToGeo(utm, Datum::kNad83);
    EXPECT_NEAR(back.GetLongitude(), -122, 1e-6);
    EXPECT_NEAR(back.GetLatitude(), 37, 1e-6);
}

TEST(Utm, NamesZonesAndBands) {
    const struct {
        double longitude, latitude;
        int zone;
        char band;
    } cases[] = {
        {-122, 37, 10, 'S'}, {-120, 40, 10, 'T'}, {-180, 52, 60, 'U'},       {172, 84, 59, 'X'},
        {3, -80, 31, 'C'},   {3, -0.1, 31, 'M'},  {3, 84.5, 31, kNoUtmBand},
    };
    for (const auto& c : cases) {
        const UtmPoint utm = Utm(c.longitude, c.latitude);
        EXPECT_EQ(std::pair(utm.zone, utm.band), std::pair(c.zone, c.band));
    }
    EXPECT_EQ(Utm(3, 84.5).easting, 0);
    EXPECT_NEAR(UtmToGeo(Utm(18, -34), Datum::kNad83).GetLatitude(), -34, 1e-6);
}

TEST(Utm, AGivenZoneReachesAcrossTheDateLine) {
    const CGeoPoint point = CGeoPoint::FromDegrees(179.5, 52);
    EXPECT_NEAR(GeoToUtm(point, Datum::kNad83, 1).easting,
                test::ProjUtm(Datum::kNad83).Project(point, 1).easting, 0.05);
}

TEST(Distance, AgreesWithGeographicLib) {
    const std::vector<CGeoPoint> points = test::RegionPoints(3.7);
    for (const CGeoPoint from : points) {
        for (const CGeoPoint to : points) {
            const test::Geodesic way = test::ReferenceGeodesic(from, to);
            if (from == to || way.meters > 5'000'000) continue;
            double azimuth = 0;
            double back = 0;
            const double meters =
                GetVincentyDistance(from.GetLatitude(), from.GetLongitude(), to.GetLatitude(),
                                    to.GetLongitude(), 0, &azimuth, &back);
            ASSERT_NEAR(meters, way.meters, 0.001);
            ASSERT_NEAR(NormalizeAngle180(azimuth - way.azimuth), 0, 1e-6);
            ASSERT_NEAR(NormalizeAngle180(back - way.finalAzimuth + 180), 0, 1e-6);
        }
    }
}

// Mends an iteration that stopped at 1e-7 radians, which turned the azimuth of short lines by
// 3e-4 degrees, left out a term of the length worth a millimetre on long lines, and fell back to a
// great circle, up to 30 km off, for nearly opposite points, where it does not converge.
TEST(Distance, AgreesWithGeographicLibToAMillimetreOnLinesToTheFarSide) {
    const GeoDegrees starts[] = {{-122, 37}, {-155.5, 19.6}, {-150, 61}, {0, 0}, {10, -45}};
    const double azimuths[] = {0, 1, 33, 89.5, 90, 135, 179, 180, 271};
    const double lengths[] = {1,          1'000,      100'000,    1'000'000, 5'000'000,
                              10'000'000, 15'000'000, 19'950'000, 20'000'000};
    for (const GeoDegrees from : starts) {
        for (const double azimuth : azimuths) {
            for (const double length : lengths) {
                const GeoDegrees to = test::ReferenceDestination(from, azimuth, length);
                const test::Geodesic way = test::ReferenceGeodesic(from, to);
                double forward = 0;
                double back = 0;
                const double meters = GetVincentyDistance(
                    from.latitude, from.longitude, to.latitude, to.longitude, 0, &forward, &back);
                SCOPED_TRACE(testing::Message() << from.longitude << ", " << from.latitude << " at "
                                                << azimuth << " for " << length);
                // Up to 15,000 km the azimuths too may turn the far end by no more than a
                // millimetre; for nearly opposite points they turn sharply as the end moves.
                const double degrees =
                    length > 15'000'000 ? 1e-6 : std::min(1e-6, 0.001 / length * kDegreesPerRadian);
                EXPECT_NEAR(meters, way.meters, 0.001);
                EXPECT_NEAR(NormalizeAngle180(forward - way.azimuth), 0, degrees);
                EXPECT_NEAR(NormalizeAngle180(back - way.finalAzimuth + 180), 0, degrees);
            }
        }
    }
}

TEST(Distance, CountsWholeSurveyFeet) {
    const CGeoPoint south = CGeoPoint::FromDegrees(-110, 44.5);
    double azimuth = -1;
    EXPECT_EQ(GetDistanceFeet(south, south, &azimuth), 0u);
    EXPECT_EQ(azimuth, -1);
    EXPECT_EQ(GetDistanceFeet(south, CGeoPoint::FromDegrees(-110, 45.5), &azimuth), 364604u);
    EXPECT_EQ(azimuth, 0);
    EXPECT_EQ(GetMapScaleY(CGeoPoint::FromDegrees(-110, 45), 24000), 13126);
    EXPECT_EQ(GetMapScaleX(south, 0), 0);
    EXPECT_TRUE(std::isfinite(DegreesLongitudePerMile(CGeoPoint::FromDegrees(0, 90))));
}

// Mends points of the equator nearly opposite each other, which were joined along the equator,
// 33 km longer than the way over a pole.
TEST(Distance, HoldsAlongTheEquatorAndOverAPoleToTheFarSide) {
    for (const auto& [longitude, latitude] : {std::pair(90.0, 0.0),
                                              {179.3, 0.0},
                                              {179.5, 0.0},
                                              {-179.5, 0.0},
                                              {180.0, 0.0},
                                              {179.7, 0.2},
                                              {179.99, -0.01}}) {
        const GeoDegrees to{longitude, latitude};
        const test::Geodesic way = test::ReferenceGeodesic(GeoDegrees{}, to);
        double forward = 0;
        double back = 0;
        SCOPED_TRACE(testing::Message() << longitude << ", " << latitude);
        EXPECT_NEAR(GetVincentyDistance(0, 0, latitude, longitude, 0, &forward, &back), way.meters,
                    0.001);
        EXPECT_NEAR(NormalizeAngle180(forward - way.azimuth), 0, 1e-6);
        EXPECT_NEAR(NormalizeAngle180(back - way.finalAzimuth + 180), 0, 1e-6);
    }
}

// Mends nearly opposite points off the equator: (0.5, 0) to (-0.5, 180) came out 33.6 km short
// with an azimuth of 90 degrees, and Kansas to its antipode 19.9 km short.
TEST(Distance, NearlyOppositePointsAreJoinedOverAPole) {
    const std::pair<GeoDegrees, GeoDegrees> lines[] = {
        {{0, 0.5}, {180, -0.5}},
        {{-98.5795, 39.8283}, {81.4205, -39.8283}},
        {{0, 30}, {179.6, -29.8}},
    };
    for (const auto& [from, to] : lines) {
        SCOPED_TRACE(testing::Message() << from.longitude << ", " << from.latitude);
        const test::Geodesic way = test::ReferenceGeodesic(from, to);
        double forward = 0;
        double back = 0;
        EXPECT_NEAR(GetVincentyDistance(from.latitude, from.longitude, to.latitude, to.longitude, 0,
                                        &forward, &back),
                    way.meters, 0.001);
        EXPECT_NEAR(NormalizeAngle180(forward - way.azimuth), 0, 1e-6);
        EXPECT_NEAR(NormalizeAngle180(back - way.finalAzimuth + 180), 0, 1e-6);
    }
    EXPECT_EQ(GetDistanceFeet(CGeoPoint::FromDegrees(0, 0.5), CGeoPoint::FromDegrees(180, -0.5)),
              65'629'565u);
}

TEST(Mercator, UsesThePolarRadius) {
    EXPECT_EQ(LongitudeToMercatorX(-122), -13535443);
    EXPECT_NEAR(MercatorXToLongitude(-13535443), -122, 1e-5);
    EXPECT_NEAR(MercatorYToLatitude(LatitudeToMercatorY(37)), 37, 1e-5);
    EXPECT_GT(LatitudeToMercatorY(90), LatitudeToMercatorY(89));
}

TEST(Hillshade, IsBrightestFacingTheLight) {
    EXPECT_NEAR(GetHillshade(0, 0, 315, 30), 0.5, 1e-9);
    EXPECT_NEAR(GetHillshade(1, 0, 90, 45), 1, 1e-9);
    EXPECT_NEAR(GetHillshade(0, -1, 0, 45), 0, 1e-9);
}

}  // namespace
}  // namespace kest
