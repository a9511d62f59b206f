/*
 * Shows a position as UTM zone, hemisphere, easting and northing, and turns what is typed back
 * into a point. The constructor converts the start once to fill the controls; GetPosition reads
 * the controls themselves, so it follows the user's edits.
 */
#include "shell/dialogs/coordinate_locator_utm_dlg.h"

#include "document/position_text.h"
#include "geo/utm.h"

namespace kest {
namespace {

constexpr int kZoneCount = 60;
constexpr int kMaxEasting = 999'999;
// Southern northings are measured down from 10,000,000 at the equator, so seven digits cover both
// hemispheres.
constexpr int kMaxNorthing = 9'999'999;

}  // namespace

CCoordinateLocatorUtmDlg::CCoordinateLocatorUtmDlg(CKestView& view, CGeoPoint start)
    : CCoordinateLocatorBase(view) {
    const UtmPoint utm = GeoToUtm(ToDisplayDatum(start), GetDisplayDatum());
    m_nZone = utm.zone;
    m_bSouth = !IsNorthernBand(utm.band);
    // Rounding to whole meters moves each coordinate by up to half a meter.
    m_nEasting = RoundToInt(utm.easting);
    m_nNorthing = RoundToInt(utm.northing);

    SetPositionRows(
        {{"UTM &Zone", Row({IntEdit(kIdZone, m_nZone, 1, kZoneCount), Space{}, "&Hemisphere",
                            DropList(kIdHemisphere, {"North", "South"}, m_bSouth), kStretch})},
         {"&Easting", Row({IntEdit(kIdEasting, m_nEasting, 0, kMaxEasting), "mE", kStretch})},
         {"&Northing", Row({IntEdit(kIdNorthing, m_nNorthing, 0, kMaxNorthing), "mN", kStretch})}},
        {kIdZone, kIdHemisphere, kIdEasting, kIdNorthing});
}

std::optional<CGeoPoint> CCoordinateLocatorUtmDlg::GetPosition() const {
    const auto zone = GetNumber(kIdZone, 1, kZoneCount);
    const auto easting = GetNumber(kIdEasting, 0, kMaxEasting);
    const auto northing = GetNumber(kIdNorthing, 0, kMaxNorthing);
    if (!zone || !easting || !northing) return std::nullopt;
    // The form asks for no band letter, so one band of the chosen hemisphere stands in for it.
    const char band = GetValue(kIdHemisphere) == 1 ? kLastSouthernBand : kFirstNorthernBand;
    return UtmToGeo(
        {.northing = *northing, .easting = *easting, .zone = static_cast<int>(*zone), .band = band},
        GetDisplayDatum());
}

}  // namespace kest
