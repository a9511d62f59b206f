/*
 * Pins down the exact text that distances, coordinates and bearings become, and the numbers that
 * an angle is split into for entry fields. The text cases pass through one helper that compares
 * each with a literal, while the split angles are compared as arrays. Many inputs lie just below a
 * full unit, where rounding the last part has to carry into the parts before it.
 */
#include "geo/geo_format.h"

#include <gtest/gtest.h>

#include <array>

namespace kest {
namespace {

// A mismatch does not stop the cases after it. It is reported at the line below, not at the
// caller's, so the text itself has to identify the case.
void ExpectTexts(std::initializer_list<std::pair<QString, const char*>> cases) {
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual.toStdString(), expected);
}

// Distances go in as feet: 5279 / 5280 rounds to 1.00 mile, and 3281 feet are 1000.05 meters.
// Above a limit the text gives the limit after ">".
TEST(GeoFormat, Distances) {
    using enum DistanceUnit;
    using enum UnitSuffix;
    ExpectTexts({
        {FormatDistance(0, kNone, kMiles), "0.00"},
        {FormatDistance(5279, kShort, kMiles), "1.00 mi."},
        {FormatDistance(264, kLong, kMiles), "0.05 miles"},
        {FormatDistance(3281, kLong, kKilometers), "1.00 km"},
        {FormatDistance(3281, kLong, kMeters), "1000 meters"},
        {FormatDistance(12, kShort, kMeters), "4 m"},
        {FormatDistance(UINT32_MAX, kShort, kFeet), ">2000000000 ft."},
    });
}

// 59.99999° is 59°59'59.964", whose seconds round to 60 and must carry through the minutes to 60°.
// The sign of -0.5 has to survive although its whole degrees are 0.
TEST(GeoFormat, CoordinatesCarryWhenTheyRound) {
    const CGeoPoint point = CGeoPoint::FromDegrees(172, -33.5);
    ExpectTexts({
        {FormatDMS(-0.5), "-0°30'00\""},
        {FormatDMS(59.99999), "60°00'00\""},
        {FormatDM(12.999999), "13°00.000'"},
        {FormatDM(12 + 0.05 / 60), "12°00.050'"},
        {FormatDecimalDegrees(-0.05), "-0.05000°"},
        {FormatLatitude(point, CoordinateFormat::kDegMin), "33°30.000' S"},
        {FormatLongitude(point, CoordinateFormat::kDecimalDegrees), "172.00000° E"},
        {FormatLongitude(CGeoPoint::FromDegrees(-122.2525, 0), CoordinateFormat::kDegMinSec),
         "122°15'09\" W"},
    });
}

// Seconds keep one decimal: 1.26 becomes 1.3, and 59.9964 becomes 60.0 and carries up to 38°.
// Fields that a format does not use are 0.
TEST(GeoFormat, EntryFieldsCarryWhenTheLastOneRounds) {
    using enum CoordinateFormat;
    const auto parts = [](double size, CoordinateFormat format) {
        const AngleParts split = SplitAngleForEntry(size, format);
        return std::array{split.degrees, split.minutes, split.seconds};
    };
    EXPECT_EQ(parts(37.5 + 1.26 / 3600, kDegMinSec), (std::array{37.0, 30.0, 1.3}));
    EXPECT_EQ(parts(37.999999, kDegMinSec), (std::array{38.0, 0.0, 0.0}));
    EXPECT_EQ(parts(122.25, kDegMin), (std::array{122.0, 15.0, 0.0}));
    EXPECT_EQ(parts(12.9999999, kDegMin), (std::array{13.0, 0.0, 0.0}));
    EXPECT_EQ(parts(0.123456, kDecimalDegrees), (std::array{0.12346, 0.0, 0.0}));
}

// The range is applied after rounding too, so 359.999 gives 0.00 and not 360.00. In quadrant form
// 135.5 is 180 - 135.5 = 44.5 from south, and the borders 90, 180 and 270 fall to N-E, S-W and
// N-W.
TEST(GeoFormat, TrueBearings) {
    const auto bearing = [](double degrees, uint32_t flags) {
        return FormatBearing(degrees, flags | kBearingTrue, {});
    };
    ExpectTexts({
        {bearing(45.678, 0), "45.68°TN"},
        {bearing(359.999, 0), "0.00°TN"},
        {bearing(-10.2525, kBearingSeconds), "349°44'51\"TN"},
        {bearing(45.9, kBearingMinutes | kBearingSeconds), "45°TN"},
        {bearing(135.5, kBearingMinutes | kBearingQuadrant), "S 44°30.0' E"},
        {bearing(90, kBearingQuadrant), "N 90.00° E"},
        {bearing(180, kBearingQuadrant), "S 0.00° W"},
        {bearing(270, kBearingQuadrant), "N 90.00° W"},
    });
}

}  // namespace
}  // namespace kest
