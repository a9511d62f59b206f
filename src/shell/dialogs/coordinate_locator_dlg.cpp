/*
 * Shows a position as degrees, minutes, seconds and hemisphere, and reads the same controls back
 * as a point. The constructor shifts the start into the user's datum and splits each coordinate
 * into a size and a sign before it builds the rows. GetPosition goes the other way: GetAngle joins
 * the parts of each row, and the finished point is shifted back to NAD83.
 */
#include "shell/dialogs/coordinate_locator_dlg.h"

#include <vector>

#include "document/position_text.h"
#include "geo/datum_shifter.h"
#include "geo/geo_context.h"

namespace kest {
namespace {

constexpr int kMaxLatitude = 90;
constexpr int kMaxLongitude = 180;
constexpr int kSixty = 60;

}  // namespace

CCoordinateLocatorDlg::CCoordinateLocatorDlg(CKestView& view, CGeoPoint start)
    : CCoordinateLocatorBase(view) {
    const CGeoPoint shown = ToDisplayDatum(start);
    m_latitude = Split(std::abs(shown.GetLatitude()), shown.GetLatitude() < 0);
    // Zero counts as west here but as north for the latitude above, so a start at longitude 0
    // opens with W.
    m_longitude = Split(std::abs(shown.GetStandardLongitude()), shown.GetStandardLongitude() <= 0);

    std::vector<int> controls;
    for (const AngleIds& ids : {kLatitudeIds, kLongitudeIds})
        controls.insert(controls.end(), {ids.degrees, ids.minutes, ids.seconds, ids.hemisphere});
    SetPositionRows(
        {{"&Latitude", MakeRow(kLatitudeIds, m_latitude, kMaxLatitude, {"N", "S"})},
         {"L&ongitude", MakeRow(kLongitudeIds, m_longitude, kMaxLongitude, {"E", "W"})}},
        controls);
}

CCoordinateLocatorDlg::Angle CCoordinateLocatorDlg::Split(double size, bool negative) {
    const AngleParts parts = SplitAngleForEntry(size, GetDisplayCoordinateFormat());
    return {parts.degrees, parts.minutes, parts.seconds, negative};
}

LayoutItem CCoordinateLocatorDlg::MakeRow(const AngleIds& ids, Angle& angle, int maxDegrees,
                                          const QStringList& hemispheres) {
    return Row({RealEdit(ids.degrees, angle.degrees, 0, maxDegrees), "°",
                RealEdit(ids.minutes, angle.minutes, 0, kSixty), "'",
                RealEdit(ids.seconds, angle.seconds, 0, kSixty), "\"",
                DropList(ids.hemisphere, hemispheres, angle.negative), kStretch});
}

std::optional<double> CCoordinateLocatorDlg::GetAngle(const AngleIds& ids, int maxDegrees) const {
    const auto degrees = GetNumber(ids.degrees, 0, maxDegrees);
    // Sixty itself passes, so 59 minutes and 60 seconds read as one whole degree.
    const auto minutes = GetNumber(ids.minutes, 0, kSixty);
    const auto seconds = GetNumber(ids.seconds, 0, kSixty);
    if (!degrees || !minutes || !seconds) return std::nullopt;
    // 45 degrees, 30 minutes and 36 seconds give 45 + (30 + 0.6) / 60 = 45.51.
    const double size = *degrees + (*minutes + *seconds / kSixty) / kSixty;
    // Entry 1 is S or W, matching the order of the lists given to MakeRow.
    return GetValue(ids.hemisphere) == 1 ? -size : size;
}

std::optional<CGeoPoint> CCoordinateLocatorDlg::GetPosition() const {
    const auto latitude = GetAngle(kLatitudeIds, kMaxLatitude);
    const auto longitude = GetAngle(kLongitudeIds, kMaxLongitude);
    if (!latitude || !longitude) return std::nullopt;
    CGeoPoint point = CGeoPoint::FromDegrees(*longitude, *latitude);
    // The typed numbers are in the displayed datum, so under NAD27 the point has to be moved
    // before it goes out.
    if (GetDisplayDatum() == Datum::kNad27)
        GetDatumShifter().ShiftPoint(point, DatumShift::kToNad83);
    return point;
}

}  // namespace kest
