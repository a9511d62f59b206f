#include "geo/geo_format.h"

#include <cmath>

#include "geo/angles.h"
#include "geo/geo_context.h"
#include "geo/mag_declination.h"

namespace kest {
namespace {

constexpr char16_t kDegreeSign = u'\u00B0';
constexpr char16_t kHalfSign = u'\u00BD';
constexpr int kSecondsPerDegree = 3600;
constexpr int kMilliMinutesPerDegree = 60'000;

QString TwoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }

QString TwoDecimals(double value) {
    const int64_t hundredths = RoundToLong(value * 100);
    return QString::number(hundredths / 100) + u'.' + TwoDigits(static_cast<int>(hundredths % 100));
}

QString FormatAngle(double angle, CoordinateFormat format) {
    switch (format) {
    case CoordinateFormat::kDegMinSec:
        return FormatDMS(angle);
    case CoordinateFormat::kDegMin:
        return FormatDM(angle);
    default:
        return FormatDecimalDegrees(angle);
    }
}

/// The precision of a bearing, as steps per degree; 0 leaves it unrounded.
int BearingSteps(bool isTrue, uint32_t form) {
    if (!isTrue) return form == 0 ? 10 : 60;
    switch (form) {
    case 0:
        return 100;
    case kBearingMinutes:
        return 600;
    case kBearingSeconds:
        return kSecondsPerDegree;
    default:
        return 0;
    }
}

/// The digits of a bearing that is already rounded.
QString FormatBearingAngle(double angle, bool isTrue, uint32_t form) {
    // The digits are truncated; a quarter of a second keeps 29.99999 from reading as 29.
    angle += 0.25 / kSecondsPerDegree;
    const QString degrees = QString::number(FloorToInt(angle));
    const double fraction = angle - std::floor(angle);
    if (form == 0) {
        const QString decimals = isTrue ? TwoDigits(FloorToInt(fraction * 100))
                                        : QString::number(FloorToInt(fraction * 10));
        return degrees + u'.' + decimals + kDegreeSign;
    }
    if (form != kBearingMinutes && form != kBearingSeconds) return degrees + kDegreeSign;

    const double minutes = fraction * 60;
    const double rest = minutes - std::floor(minutes);
    const QString text = degrees + kDegreeSign + TwoDigits(FloorToInt(minutes));
    if (!isTrue) return text + u'\'';
    if (form == kBearingMinutes)
        return text + u'.' + QString::number(FloorToInt(rest * 10)) + u'\'';
    return text + u'\'' + TwoDigits(FloorToInt(rest * 60)) + u'"';
}

struct Quadrant {
    const char* from;
    double angle;
    const char* towards;
};

Quadrant QuadrantOf(double bearing) {
    if (bearing <= 90) return {"N ", bearing, " E"};
    if (bearing < 180) return {"S ", 180 - bearing, " E"};
    if (bearing < 270) return {"S ", bearing - 180, " W"};
    return {"N ", 360 - bearing, " W"};
}

/// The arrow is shortened until its tip lies within the diagram.
PixelPoint DeclinationArrowTip(double declination) {
    constexpr int kFoot = 46;
    constexpr int kReach = 20;
    constexpr PixelPoint kUpright(0, 10);
    if (declination == 0) return kUpright;
    const double slope = std::tan((90 - std::abs(declination)) * kRadiansPerDegree);
    int x = kReach;
    int y = 0;
    do {
        y = kFoot - RoundToInt(x-- * slope);
    } while (y < 0);
    if (y >= kFoot) return kUpright;
    return {declination < 0 ? -x : x, y};
}

}  // namespace

QString FormatDistance(uint32_t feet, UnitSuffix suffix, DistanceUnit unit) {
    const auto withUnit = [suffix](const QString& number, const char* shortName,
                                   const char* longName) -> QString {
        if (suffix == UnitSuffix::kShort) return number + shortName;
        return suffix == UnitSuffix::kLong ? number + longName : number;
    };
    switch (unit) {
    case DistanceUnit::kMiles:
        return withUnit(FormatMilesNumber(feet), " mi.", " miles");
    case DistanceUnit::kKilometers:
        return withUnit(TwoDecimals(feet / kFeetPerMeter / 1000), " km", " km");
    case DistanceUnit::kFeet:
        return withUnit(feet >= INT32_MAX ? QString(">2000000000") : QString::number(feet), " ft.",
                        " feet");
    default:
        return withUnit(QString::number(RoundToInt(feet / kFeetPerMeter)), " m", " meters");
    }
}

QString FormatMilesNumber(uint32_t feet) {
    return TwoDecimals(static_cast<double>(feet) / kFeetPerMile);
}

QString FormatBearing(double bearing, uint32_t flags, CGeoPoint point) {
    const bool isTrue = flags & kBearingTrue;
    const uint32_t form = flags & (kBearingMinutes | kBearingSeconds);
    if (!isTrue) bearing -= GetMagDeclination().GetDeclination(point);
    if (const int steps = BearingSteps(isTrue, form))
        bearing = static_cast<double>(RoundToLong(bearing * steps)) / steps;
    bearing = NormalizeAngle360(bearing);

    if (!(flags & kBearingQuadrant))
        return FormatBearingAngle(bearing, isTrue, form) + (isTrue ? "TN" : "MN");
    const Quadrant quadrant = QuadrantOf(bearing);
    return QString(isTrue ? "" : "M") + quadrant.from +
           FormatBearingAngle(quadrant.angle, isTrue, form) + quadrant.towards;
}

QString FormatDeclination(CGeoPoint point, PixelPoint* diagramEnd) {
    const int halfDegrees = RoundToInt(GetMagDeclination().GetDeclination(point) * 2);
    if (diagramEnd) *diagramEnd = DeclinationArrowTip(halfDegrees / 2.0);
    QString text = QString::number(std::abs(halfDegrees / 2));
    if (halfDegrees % 2 != 0) text += kHalfSign;
    return text + kDegreeSign;
}

QString FormatDMS(double angle) {
    return QString(angle < 0 ? "-" : "") + QString::number(GetWholeDegrees(std::abs(angle), true)) +
           kDegreeSign + TwoDigits(GetWholeMinutes(angle)) + u'\'' +
           TwoDigits(GetWholeSeconds(angle)) + u'"';
}

QString FormatDM(double angle) {
    QString text = QString::number(GetWholeDegrees(angle, false)) + kDegreeSign;
    AppendDecimalMinutes(angle, text);
    return text + u'\'';
}

QString FormatDecimalDegrees(double angle) {
    return QString(angle < 0 ? "-" : "") + QString::number(std::abs(angle), 'f', 5) + kDegreeSign;
}

void AppendDecimalMinutes(double angle, QString& text) {
    text += QString::number(GetDecimalMinutes(angle), 'f', 3).rightJustified(6, u'0');
}

int GetWholeDegrees(double angle, bool roundToSeconds) {
    const int steps = roundToSeconds ? kSecondsPerDegree : kMilliMinutesPerDegree;
    return ClampToInt32(RoundToLong(angle * steps) / steps);
}

double GetDecimalMinutes(double angle) {
    return static_cast<double>(RoundToLong(std::abs(angle) * kMilliMinutesPerDegree) %
                               kMilliMinutesPerDegree) /
           1000;
}

int GetWholeMinutes(double angle) {
    return static_cast<int>(RoundToLong(std::abs(angle) * kSecondsPerDegree) % kSecondsPerDegree /
                            60);
}

int GetWholeSeconds(double angle) {
    return static_cast<int>(RoundToLong(std::abs(angle) * kSecondsPerDegree) % 60);
}

AngleParts SplitAngleForEntry(double size, CoordinateFormat format) {
    constexpr int kTenthSeconds = 36'000;
    constexpr int kTenthSecondsPerMinute = 600;
    constexpr int kFiveDecimals = 100'000;
    const auto whole = [](int number) { return static_cast<double>(number); };
    switch (format) {
    case CoordinateFormat::kDegMinSec: {
        const int tenths = RoundToInt(size * kTenthSeconds);
        return {whole(tenths / kTenthSeconds),
                whole(tenths % kTenthSeconds / kTenthSecondsPerMinute),
                tenths % kTenthSecondsPerMinute / 10.0};
    }
    case CoordinateFormat::kDegMin: {
        const int thousandths = RoundToInt(size * kMilliMinutesPerDegree);
        return {whole(thousandths / kMilliMinutesPerDegree),
                thousandths % kMilliMinutesPerDegree / 1000.0};
    }
    default:
        return {RoundToInt(size * kFiveDecimals) / double{kFiveDecimals}};
    }
}

QString FormatLatitude(CGeoPoint point, CoordinateFormat format) {
    const double latitude = point.GetLatitude();
    return FormatAngle(std::abs(latitude), format) + (latitude < 0 ? " S" : " N");
}

QString FormatLongitude(CGeoPoint point, CoordinateFormat format) {
    const double longitude = point.GetStandardLongitude();
    return FormatAngle(std::abs(longitude), format) + (longitude < 0 ? " W" : " E");
}

QString FormatUtmNorthing(int meters) { return QString::number(meters) + "mN"; }

QString FormatUtmEasting(int meters) { return QString::number(meters) + "mE"; }

QString FormatUtmZone(int zone, char band) { return QString::number(zone) + QLatin1Char(band); }

}  // namespace kest
