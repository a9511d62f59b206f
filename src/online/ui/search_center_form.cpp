#include "online/ui/search_center_form.h"

#include "document/position_text.h"
#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "geo/utm.h"
#include "platform/base/number_text.h"

namespace kest {
namespace {

QString Fraction(double value) { return QString::asprintf("%f", value); }

}  // namespace

struct CSearchCenterForm::AngleControls {
    const char* name;
    int maxDegrees;
    int degrees;
    int minutes;
    int seconds;
    int side;
    const char* sides;
};

const CSearchCenterForm::AngleControls CSearchCenterForm::kLatitude{
    "latitude", 90, kIdLatDegrees, kIdLatMinutes, kIdLatSeconds, kIdLatSide, "N S"};
const CSearchCenterForm::AngleControls CSearchCenterForm::kLongitude{
    "longitude", 180, kIdLonDegrees, kIdLonMinutes, kIdLonSeconds, kIdLonSide, "W E"};

CSearchCenterForm::Rows CSearchCenterForm::MakeRows() {
    if (!IsUtmDisplayed()) {
        return {{"Center Latitude:", MakeAngleRow(m_latitude, kLatitude)},
                {"Center Longitude:", MakeAngleRow(m_longitude, kLongitude)}};
    }
    return {{"UTM Zone:", Row({MakeEdit(kIdZone, m_zone, 3), Space(), "Hemisphere:",
                               m_form.DropList(kIdUtmSide, {"N", "S"}, m_south), kStretch})},
            {"Easting/Northing:", Row({MakeEdit(kIdEasting, m_easting, 8), "mE", Space(),
                                       MakeEdit(kIdNorthing, m_northing, 8), "mN", kStretch})}};
}

LayoutItem CSearchCenterForm::MakeAngleRow(Angle& angle, const AngleControls& controls) {
    constexpr int kDigits = 10;
    return Row({MakeEdit(controls.degrees, angle.degrees, kDigits), "°",
                MakeEdit(controls.minutes, angle.minutes, kDigits), "'",
                MakeEdit(controls.seconds, angle.seconds, kDigits), "\"",
                m_form.DropList(controls.side, QString(controls.sides).split(' '), angle.side),
                kStretch});
}

QLineEdit* CSearchCenterForm::MakeEdit(int id, QString& field, int digits) {
    QLineEdit* edit = m_form.TextEdit(id, field);
    SetWidthInDigits(*edit, digits);
    return edit;
}

void CSearchCenterForm::SetCenter(CGeoPoint center) {
    const CGeoPoint shown = ToDisplayDatum(center);
    m_latitude = FormatAngle(shown.GetLatitude(), shown.GetLatitude() < 0);
    m_longitude = FormatAngle(shown.GetStandardLongitude(), shown.GetStandardLongitude() > 0);

    const UtmPoint utm = GeoToUtm(shown, GetDisplayDatum());
    m_zone = QString::number(utm.zone);
    m_easting = QString::number(RoundToInt(utm.easting));
    m_northing = QString::number(RoundToInt(utm.northing));
    m_south = !IsNorthernBand(utm.band);
}

CSearchCenterForm::Angle CSearchCenterForm::FormatAngle(double degrees, bool otherSide) {
    const auto format = GetDisplayCoordinateFormat();
    const AngleParts parts = SplitAngleForEntry(std::abs(degrees), format);
    const auto whole = [](double part) { return QString::number(static_cast<int>(part)); };
    switch (format) {
    case CoordinateFormat::kDegMinSec:
        return {whole(parts.degrees), whole(parts.minutes), Fraction(parts.seconds), otherSide};
    case CoordinateFormat::kDegMin:
        return {whole(parts.degrees), Fraction(parts.minutes), "0", otherSide};
    default:
        return {Fraction(parts.degrees), "0", "0", otherSide};
    }
}

std::optional<CGeoPoint> CSearchCenterForm::ReadCenter() const {
    if (IsUtmDisplayed()) return ReadUtm();
    const std::optional<double> north = ReadAngle(m_latitude, kLatitude);
    const std::optional<double> west = north ? ReadAngle(m_longitude, kLongitude) : std::nullopt;
    if (!west) return std::nullopt;
    CGeoPoint center = CGeoPoint::FromDegrees(-*west, *north);
    if (GetDisplayDatum() == Datum::kNad27)
        GetDatumShifter().ShiftPoint(center, DatumShift::kToNad83);
    return center;
}

/// Positive towards the first of the two sides.
std::optional<double> CSearchCenterForm::ReadAngle(const Angle& angle,
                                                   const AngleControls& controls) const {
    const double degrees = LeadingDouble(angle.degrees.toStdString());
    const double minutes = LeadingDouble(angle.minutes.toStdString());
    const double seconds = LeadingDouble(angle.seconds.toStdString());
    const auto checkSixtieths = [&](double value, int id) {
        return (value >= 0 && value < 60) || Refuse(id, controls.name, 0, 59);
    };
    const bool valid = ((degrees >= 0 && degrees <= controls.maxDegrees) ||
                        Refuse(controls.degrees, controls.name, 0, controls.maxDegrees)) &&
                       checkSixtieths(minutes, controls.minutes) &&
                       checkSixtieths(seconds, controls.seconds);
    if (!valid) return std::nullopt;
    return (degrees + minutes / 60 + seconds / 3600) * (angle.side == 0 ? 1 : -1);
}

std::optional<CGeoPoint> CSearchCenterForm::ReadUtm() const {
    const int zone = LeadingInt(m_zone.toStdString());
    const int easting = LeadingInt(m_easting.toStdString());
    const int northing = LeadingInt(m_northing.toStdString());
    const auto check = [this](int value, int id, const char* what, int minimum, int maximum) {
        return (value >= minimum && value <= maximum) || Refuse(id, what, minimum, maximum);
    };
    if (!check(zone, kIdZone, "zone", 1, 60) ||
        !check(easting, kIdEasting, "easting", 0, 999'999) ||
        !check(northing, kIdNorthing, "northing", 0, 9'999'999))
        return std::nullopt;
    return UtmToGeo({static_cast<double>(northing), static_cast<double>(easting), zone,
                     m_south ? kLastSouthernBand : kFirstNorthernBand},
                    GetDisplayDatum());
}

bool CSearchCenterForm::Refuse(int id, const char* what, int minimum, int maximum) const {
    return m_form.Refuse(
        id, QString("Please enter a number between %1 and %2").arg(minimum).arg(maximum),
        QString("Error entering ") + what);
}

}  // namespace kest
