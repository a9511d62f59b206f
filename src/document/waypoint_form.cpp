#include "document/waypoint_form.h"

#include <QDateTime>
#include <cmath>

#include "document/position_text.h"
#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "geo/utm.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

enum TimeFormat { kUtc = 0, kLocal12Hours = 1 };
constexpr int kNoon = 12;

AngleFields SplitAngle(double angle) {
    constexpr double kFiveDecimals = 100000;
    const double size = std::abs(angle);
    AngleFields fields{.negative = angle < 0};
    switch (GetDisplayCoordinateFormat()) {
    case CoordinateFormat::kDegMinSec:
        fields.degrees = GetWholeDegrees(size, true);
        fields.minutes = GetWholeMinutes(size);
        fields.seconds = GetWholeSeconds(size);
        break;
    case CoordinateFormat::kDegMin:
        fields.degrees = GetWholeDegrees(size, false);
        fields.minutes = GetDecimalMinutes(size);
        break;
    default:
        fields.degrees = RoundToLong(size * kFiveDecimals) / kFiveDecimals;
    }
    return fields;
}

double JoinAngle(const AngleFields& fields) {
    const double size = fields.degrees + fields.minutes / 60 + fields.seconds / 3600;
    return fields.negative ? -size : size;
}

}  // namespace

LocationForm LocationForm::FromPoint(CGeoPoint point) {
    const CGeoPoint shown = ToDisplayDatum(point);
    LocationForm form{.utm = IsUtmDisplayed()};
    form.datumText = GetDisplayDatum() == Datum::kNad27
                         ? "NAD27; switch to NAD83 / WGS84 via 'Preferences' menu"
                         : "NAD83 / WGS84; switch to NAD27 via 'Preferences' menu";
    if (form.utm) {
        const UtmPoint grid = GeoToUtm(shown, GetDisplayDatum());
        form.zone = grid.zone;
        form.northern = IsNorthernBand(grid.band);
        form.easting = RoundToInt(grid.easting);
        form.northing = RoundToInt(grid.northing);
    } else {
        form.latitude = SplitAngle(shown.GetLatitude());
        form.longitude = SplitAngle(shown.GetStandardLongitude());
    }
    return form;
}

CGeoPoint LocationForm::ToPoint() const {
    if (utm) {
        return UtmToGeo({.northing = static_cast<double>(northing),
                         .easting = static_cast<double>(easting),
                         .zone = zone,
                         .band = northern ? kFirstNorthernBand : kLastSouthernBand},
                        GetDisplayDatum());
    }
    CGeoPoint point = CGeoPoint::FromDegrees(JoinAngle(longitude), JoinAngle(latitude));
    if (GetDisplayDatum() == Datum::kNad27)
        GetDatumShifter().ShiftPoint(point, DatumShift::kToNad83);
    return point;
}

TimeForm TimeForm::FromTime(int64_t time) {
    const bool twelveHours = Prefs().TimeFormat == kLocal12Hours;
    TimeForm form{.hourKind = twelveHours ? HourKind::Am : HourKind::TwentyFour,
                  .utc = Prefs().TimeFormat == kUtc};
    if (time == 0) return form;

    const QDateTime shown = QDateTime::fromSecsSinceEpoch(time, form.utc ? Qt::UTC : Qt::LocalTime);
    shown.date().getDate(&form.year, &form.month, &form.day);
    form.hour = shown.time().hour();
    form.minute = shown.time().minute();
    form.second = shown.time().second();
    if (twelveHours) {
        if (form.hour >= kNoon) form.hourKind = HourKind::Pm;
        form.hour = form.hour % kNoon == 0 ? kNoon : form.hour % kNoon;
    }
    return form;
}

int64_t TimeForm::ToTime() const {
    if (IsEmpty()) return 0;
    int hourOfDay = hour;
    if (hourKind == HourKind::Am && hour >= kNoon) hourOfDay -= kNoon;
    if (hourKind == HourKind::Pm && hour < kNoon) hourOfDay += kNoon;
    const QDate date = QDate(year, month, 1).addDays(day - 1);
    return QDateTime(date, QTime(hourOfDay, minute, second), utc ? Qt::UTC : Qt::LocalTime)
        .toSecsSinceEpoch();
}

}  // namespace kest
