/*
 * Checks the rules of the fixed-point geographic types at their borders: where longitudes wrap,
 * which edges a rectangle holds, and how numbers and angles round. The cases sit on a limit or one
 * step beside it, since the formatting, datum and map code depends on which side such a value
 * falls.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "geo/angles.h"
#include "geo/geo_rect.h"
#include "geo/pixel.h"

namespace kest {
namespace {

// Longitudes are kept from -200 up to but not including 160, so 172 is stored as 172 - 360 = -188.
// Latitudes stop at the poles instead of wrapping, and NaN becomes the zero point.
TEST(GeoPoint, WrapsTheLongitudeAndClampsTheLatitude) {
    EXPECT_EQ(CGeoPoint::FromDegrees(160, 91), CGeoPoint::FromDegrees(-200, 90));
    EXPECT_EQ(CGeoPoint::FromDegrees(172, 52).GetLongitude(), -188);
    EXPECT_EQ(CGeoPoint(DegreesToFixed(-200) - 1, 0).x, DegreesToFixed(160) - 1);
    EXPECT_EQ(CGeoPoint::FromDegrees(730, -1e300), CGeoPoint::FromDegrees(10, -90));
    EXPECT_EQ(CGeoPoint::FromDegrees(NAN, NAN), CGeoPoint());
}

// A difference is not wrapped: 150 - (-190) stays 340. An offset is: 150 + 400 = 550 comes back as
// -170. The largest northward offset must stop at the pole without overflowing.
TEST(GeoPoint, ArithmeticSpansTheWholeEarth) {
    CGeoPoint point = CGeoPoint::FromDegrees(150, 80);
    EXPECT_EQ(point.DeltaX(CGeoPoint::FromDegrees(-190, 0)), DegreesToFixed(340));
    point.OffsetX(DegreesToFixed(400), GeoDirection::kEast);
    point.OffsetY(INT32_MAX, GeoDirection::kNorth);
    EXPECT_EQ(point, CGeoPoint::FromDegrees(-170, 90));
    EXPECT_EQ(CGeoRect::FromDegrees(-190, 10, 150, 0).CenterPoint(),
              CGeoPoint::FromDegrees(-20, 5));
}

TEST(GeoRect, ExcludesItsEastAndSouthEdges) {
    CGeoRect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.ContainsPoint({0, 0}));
    EXPECT_FALSE(rect.ContainsPoint({10, 5}));
    EXPECT_FALSE(rect.ContainsPoint({5, 10}));
    EXPECT_TRUE(rect.ContainsRect(rect));
    EXPECT_FALSE(rect.ContainsRect({}));
    // Rectangles that only touch do not intersect, and the refused call has to leave the rectangle
    // as it was, or the next intersection would not give (9, 0, 10, 4).
    EXPECT_FALSE(rect.IntersectRect({10, 0, 20, 10}));
    EXPECT_TRUE(rect.IntersectRect({9, -5, 20, 4}));
    EXPECT_EQ(rect, CGeoRect(9, 0, 10, 4));

    const PixelRect pixels{0, 0, 10, 10};
    EXPECT_FALSE(pixels.Intersects({10, 0, 20, 10}));
    // QRect's bottomRight() is the last pixel inside, one less than the edges here.
    EXPECT_EQ(pixels.ToQRect().bottomRight(), QPoint(9, 9));
}

TEST(GeoRect, GrowsToThePointsThemselves) {
    CGeoRect rect;
    rect.IncludePoint({10, 20});
    // Both comparisons hold for the one-point rectangle, so its zero right and bottom count as one
    // unit past the left and top. The next point becomes the edge itself, 15 and not 16.
    EXPECT_EQ(rect, CGeoRect(10, 20, 0, 0));
    EXPECT_EQ(rect, CGeoRect(10, 20, 11, 21));
    rect.IncludePoint({15, 25});
    EXPECT_EQ(rect, CGeoRect(10, 20, 15, 25));
}

TEST(GeoRect, LoadsWestPositiveLongitudes) {
    CGeoRect rect;
    // The 32 bytes are four doubles in the order west, north, east, south, and loading flips the
    // sign of the longitudes.
    rect.Serialize(std::bit_cast<std::array<uint8_t, 32>>(std::array{120.0, 45.0, 119.0, 44.0}));
    EXPECT_EQ(rect, CGeoRect::FromDegrees(-120, 45, -119, 44));
}

TEST(GeoRect, DegreesOnEarthReachTheirLimitsAndNoFurther) {
    EXPECT_TRUE(CGeoRect::AreDegreesOnEarth(-360, 90, 360, -90));
    EXPECT_FALSE(CGeoRect::AreDegreesOnEarth(0, 90.000001, 1, 0));
    EXPECT_FALSE(CGeoRect::AreDegreesOnEarth(-360.000001, 1, 0, 0));
}

// Halves go away from zero. The expected DivRound(4, 3) is 2, not the nearest 1, so plain nearest
// rounding would fail here.
TEST(Rounding, TreatsNegativeNumbersAndHalves) {
    EXPECT_EQ((std::array{RoundToInt(2.5), RoundToInt(-2.5), CeilToInt(-2.5), FloorToInt(-2.5)}),
              (std::array{3, -3, -2, -3}));
    EXPECT_EQ((std::array{CeilDiv(7, 2), CeilDiv(-7, 2), FloorDiv(7, 2), FloorDiv(-7, 2)}),
              (std::array{4, -3, 3, -4}));
    EXPECT_EQ((std::array{DivRound(5, 2), DivRound(-5, 2), DivRound(4, 3), DivRound(9, 4)}),
              (std::array{3, -3, 2, 2}));
}

// Each range holds one end only; a direction a hair west of north is north, not 360.
TEST(Angles, NormalizeIntoTheirHalfOpenRanges) {
    // -1e-14 + 360 rounds to exactly 360 in a double, so adding a turn is not enough to stay below
    // 360.
    const std::tuple<double, double, double> cases[] = {
        {-180, 180, 180}, {540, 180, 180}, {-90, -90, 270}, {720, 0, 0}, {-1e-14, -1e-14, 0},
    };
    for (const auto& [angle, within180, within360] : cases) {
        EXPECT_EQ(NormalizeAngle180(angle), within180) << angle;
        EXPECT_EQ(NormalizeAngle360(angle), within360) << angle;
    }
}

}  // namespace
}  // namespace kest
