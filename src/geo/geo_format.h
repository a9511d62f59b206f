#pragma once

#include <QString>

#include "geo/geo_point.h"
#include "geo/pixel.h"

// How positions and measures read. No text here follows the locale.

namespace kest {

enum class CoordinateFormat { kDegMinSec = 0, kDegMin = 1, kDecimalDegrees = 2 };
enum class DistanceUnit { kMiles = 0, kKilometers = 1, kFeet = 2, kMeters = 3 };
enum class UnitSuffix { kNone = 0, kShort = 1, kLong = 2 };

constexpr bool IsMetric(DistanceUnit unit) {
    return unit == DistanceUnit::kKilometers || unit == DistanceUnit::kMeters;
}

/// The bits of a bearing format. With none set: magnetic north, in decimal degrees.
enum BearingFlag : uint32_t {
    kBearingTrue = 1,
    kBearingMinutes = 2,
    kBearingSeconds = 4,
    kBearingQuadrant = 8,
};

/// "0.50 miles", "1.00 km", "2640 ft.", "1000 m".
QString FormatDistance(uint32_t feet, UnitSuffix suffix, DistanceUnit unit);
/// "0.50".
QString FormatMilesNumber(uint32_t feet);

/// "45.68°TN", "355.9°MN", "S 44°30.0' E". `bearing` counts from true north, and a magnetic one
/// is corrected by the declination at `point`.
QString FormatBearing(double bearing, uint32_t flags, CGeoPoint point);

/// The size of the declination at `point` to half a degree: "14½°". `diagramEnd` receives the
/// tip of the magnetic arrow in a north-arrow diagram whose foot is at (0, 46).
QString FormatDeclination(CGeoPoint point, PixelPoint* diagramEnd = nullptr);

/// -12°30'00"
QString FormatDMS(double angle);
/// 12°30.000', for an angle that is not negative.
QString FormatDM(double angle);
/// -12.50000°
QString FormatDecimalDegrees(double angle);
/// Appends the minutes of `angle`: "07.250".
void AppendDecimalMinutes(double angle, QString& text);

// The parts of an angle after rounding to a thousandth of a minute or to a second. Only the
// degrees carry the sign.
int GetWholeDegrees(double angle, bool roundToSeconds);
double GetDecimalMinutes(double angle);
int GetWholeMinutes(double angle);
int GetWholeSeconds(double angle);

/// An angle of `size` degrees (not negative) in the fields of a coordinate entry: whole degrees
/// and minutes with tenths of a second, whole degrees with thousandths of a minute, or degrees to
/// five decimals. Only the last field has a fraction, so a field never reads 60.
struct AngleParts {
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
};
AngleParts SplitAngleForEntry(double size, CoordinateFormat format);

/// "33°30.000' S".
QString FormatLatitude(CGeoPoint point, CoordinateFormat format);
/// "172.00000° E".
QString FormatLongitude(CGeoPoint point, CoordinateFormat format);

/// "4200000mN".
QString FormatUtmNorthing(int meters);
/// "588977mE".
QString FormatUtmEasting(int meters);
/// "10S".
QString FormatUtmZone(int zone, char band);

}  // namespace kest
