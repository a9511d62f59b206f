/*
 * Turns NAD83 points and measures in feet into display text, asking the preferences afresh on each
 * call so that a changed setting shows in the next text. A point first goes through
 * ToDisplayDatum, then becomes either a UTM easting, northing and zone or a latitude and
 * longitude, and FormatPosition joins those pieces into one line.
 */
#include "document/position_text.h"

#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "geo/utm.h"
#include "prefs/kest_prefs.h"

namespace kest {

bool IsUtmDisplayed() {
    constexpr int kUtm = 3;
    return Prefs().CoordDisplay == kUtm;
}

CoordinateFormat GetDisplayCoordinateFormat() {
    return static_cast<CoordinateFormat>(Prefs().CoordDisplay);
}

Datum GetDisplayDatum() { return Prefs().DatumDisplay == 0 ? Datum::kNad27 : Datum::kNad83; }

CGeoPoint ToDisplayDatum(CGeoPoint point) {
    // Points arrive in NAD83, so only a NAD27 display needs a shift. It acts on the by-value
    // parameter, not on the caller's point.
    if (GetDisplayDatum() == Datum::kNad27)
        GetDatumShifter().ShiftPoint(point, DatumShift::kToNad27);
    return point;
}

PositionText::PositionText(CGeoPoint point) {
    const CGeoPoint shown = ToDisplayDatum(point);
    if (IsUtmDisplayed()) {
        // The datum given here must be the one that the point was just shifted to, since the grid
        // values depend on it.
        const UtmPoint utm = GeoToUtm(shown, GetDisplayDatum());
        first = FormatUtmEasting(RoundToInt(utm.easting));
        second = FormatUtmNorthing(RoundToInt(utm.northing));
        zone = FormatUtmZone(utm.zone, utm.band);
    } else {
        const CoordinateFormat format = GetDisplayCoordinateFormat();
        first = FormatLatitude(shown, format);
        second = FormatLongitude(shown, format);
    }
}

QString FormatPosition(CGeoPoint point, bool withDatum) {
    const PositionText parts(point);
    QString text = parts.first + (IsUtmDisplayed() ? " " : ", ") + parts.second;
    if (!withDatum) return text;
    if (IsUtmDisplayed()) text += " Zone " + parts.zone;
    // A NAD83 display is labelled WGS84.
    return text + (GetDisplayDatum() == Datum::kNad27 ? " NAD27" : " WGS84");
}

DistanceUnit GetDisplayDistanceUnit() { return static_cast<DistanceUnit>(Prefs().DistanceFormat); }

QString FormatUserDistance(uint32_t feet, UnitSuffix suffix) {
    return FormatDistance(feet, suffix, GetDisplayDistanceUnit());
}

QString FormatUserElevation(int feet) {
    enum { kFeet, kMeters };
    switch (Prefs().ElevationFormat) {
    case kFeet:
        return QString("%1 ft.").arg(feet);
    case kMeters:
        // 1000 feet are 304.8 m and read 305 m.
        return QString("%1 m").arg(RoundToInt(feet / kFeetPerMeter));
    default:
        return {};
    }
}

}  // namespace kest
