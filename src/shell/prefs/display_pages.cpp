/*
 * Builds the preference pages for units, time format, tool behaviour, waypoint display and relief
 * shading, and turns their choices back into settings. The plain pages pass each setting to
 * FieldFor(), so the inherited WriteBack() stores it. The compass, waypoint and shading pages keep
 * members of their own, because their settings are packed into bits, stored negated or compared
 * with the old value. Their constructors decode the settings into these members, the controls edit
 * them, and WriteBack() encodes them again, so a change to one side needs the matching change on
 * the other.
 */
#include "shell/prefs/display_pages.h"

#include <utility>

#include "document/kest_doc.h"
#include "geo/geo_format.h"
#include "platform/base/publisher.h"
#include "platform/services/prompts.h"
#include "shell/app/kest_app.h"
#include "views/kest_view.h"

namespace kest {

CPrefPageUnitsCoords::CPrefPageUnitsCoords() {
    // A radio group stores the position of the chosen button, counted from 0, and not its control
    // id: "UTM" comes fourth and is stored as 3. Reordering the rows would change the meaning of
    // settings already saved.
    SetItems({"Display coordinates using:",
              Indented(Column(RadioButtons(FieldFor(Prefs().CoordDisplay),
                                           {{1280, "Degrees, Minutes, and Seconds"},
                                            {1281, "Degrees and Decimal Minutes"},
                                            {1282, "Decimal Degrees"},
                                            {1283, "UTM"}}))),
              Space(),
              Group("Datum", Column(RadioButtons(FieldFor(Prefs().DatumDisplay),
                                                 {{1284, "NAD27"}, {1285, "NAD83/WGS84"}})))});
}

CPrefPageUnitsDist::CPrefPageUnitsDist() {
    // The buttons edit the copy that FieldFor() made, so a choice of "Meters" reaches the setting,
    // as 3, only in WriteBack().
    SetItems({"Display distance measurements using:",
              Indented(Column(RadioButtons(
                  FieldFor(Prefs().DistanceFormat),
                  {{1286, "Miles"}, {1287, "Kilometers"}, {1288, "Feet"}, {1289, "Meters"}})))});
}

CPrefPageUnitsElev::CPrefPageUnitsElev() {
    SetItems({"Display elevation measurements using:",
              Indented(Column(RadioButtons(
                  FieldFor(Prefs().ElevationFormat),
                  {{1290, "Feet above mean sea level"}, {1291, "Meters above mean sea level"}})))});
}

CPrefPageToolsTraveling::CPrefPageToolsTraveling() {
    // The ids need not be consecutive, as only the position counts: "Fast" has the id 1322 and is
    // stored as 2.
    SetItems({Paragraph(
                  "Select the speed at which to scroll the map when the traveling tool is in use:"),
              Indented(Column(RadioButtons(FieldFor(Prefs().TravelingSpeed),
                                           {{1298, "Slow"}, {1299, "Medium"}, {1322, "Fast"}})))});
}

CPrefPageGPSTime::CPrefPageGPSTime() {
    SetItems({"Display dates and times using:",
              Indented(Column(RadioButtons(FieldFor(Prefs().TimeFormat),
                                           {{1292, "UTC (Coordinated Universal Time)"},
                                            {1293, "12 Hour Local Time (8:20:05 PM)"},
                                            {1294, "24 Hour Local Time (20:20:05)"}})))});
}

// Splits the bits of AzimuthDisplay into one member for each radio group. A bool member is true
// when the second button is chosen. "Magnetic North" and "Waypoint" come second, so m_magnetic and
// m_moveAnchor are the negation of what the settings hold.
CPrefPageToolsCompass::CPrefPageToolsCompass(const CKestDoc& document)
    : m_magnetic(!(Prefs().AzimuthDisplay & kBearingTrue)),
      m_quadrant(Prefs().AzimuthDisplay & kBearingQuadrant),
      m_moveAnchor(!Prefs().AzimuthRadialMode) {
    // With neither bit set, or with both, neither comparison below matches and m_precision keeps
    // its initial kDegrees.
    const int precision = Prefs().AzimuthDisplay & (kBearingMinutes | kBearingSeconds);
    if (precision == kBearingMinutes) m_precision = kMinutes;
    if (precision == kBearingSeconds) m_precision = kSeconds;

    SetItems(
        {Group("Coordinate Display",
               Column(RadioButtons(m_precision, {{1323, "Decimal Degrees"},
                                                 {1324, "Degrees and Decimal Minutes"},
                                                 {1325, "Degrees, Minutes, and Seconds"}}))),
         Group("Coordinates Relative To:",
               Column(RadioButtons(m_magnetic, {{kIdTrueNorth, "True North"},
                                                {kIdMagneticNorth, "Magnetic North"}}))),
         Group("Bearing Display",
               Column(RadioButtons(
                   m_quadrant,
                   {{1326, "Full Circle: Azimuth measured clockwise from north"},
                    {1327, "Quadrant: Differences from north or south measured east or west"}}))),
         Group(
             "Compass Tool Mode",
             Column(RadioButtons(
                 m_moveAnchor,
                 {{1328, "Radial: Keep anchor at point A after creating line from A to B"},
                  {1329, "Waypoint: Move anchor to point B after creating line from A to B"}})))});
    // Attached after SetItems(), when the buttons exist. If the document has no declination,
    // picking Magnetic North brings up the warning and is taken back.
    if (!document.m_bDeclination) OnChange({kIdMagneticNorth}, [this] { RefuseMagneticNorth(); });
}

void CPrefPageToolsCompass::RefuseMagneticNorth() {
    ShowWarning(
        "Sorry. This region of maps does not support magnetic declination calculation. For "
        "detailed maps of this location that do, contact Vellora Maps or visit our web site at " +
        QString::fromStdString(PublisherWebAddress()) + ".");
    // Moves the choice itself back, so that WriteBack() does not store the refused one.
    SetValue(kIdTrueNorth, 1);
}

void CPrefPageToolsCompass::WriteBack() {
    // Clears just the four bits that this page edits; any others in AzimuthDisplay pass through
    // unchanged. Magnetic north with seconds and quadrants, for example, adds kBearingSeconds |
    // kBearingQuadrant to what is kept.
    int flags = Prefs().AzimuthDisplay &
                ~(kBearingTrue | kBearingMinutes | kBearingSeconds | kBearingQuadrant);
    if (!m_magnetic) flags |= kBearingTrue;
    if (m_precision == kMinutes) flags |= kBearingMinutes;
    if (m_precision == kSeconds) flags |= kBearingSeconds;
    if (m_quadrant) flags |= kBearingQuadrant;
    Prefs().AzimuthDisplay = static_cast<int16_t>(flags);
    Prefs().AzimuthRadialMode = !m_moveAnchor;
}

// Folds two independent settings into one choice of four: names on and coordinates off gives
// kName, both off gives kNone. The other two members are negated because "Show Waypoints" and
// "Backdrops On" come first in their groups and so stand for false.
CPrefPageGPSWaypointDisplay::CPrefPageGPSWaypointDisplay()
    : m_hidden(!Prefs().ShowWaypoints),
      m_labels(Prefs().ShowWaypointNames ? (Prefs().ShowWaypointCoords ? kBoth : kName)
                                         : (Prefs().ShowWaypointCoords ? kCoordinate : kNone)),
      m_noBackdrops(!Prefs().ShowWaypointBackdrops) {
    SetItems(
        {Group("Waypoint Display", Column(RadioButtons(m_hidden, {{kIdShow, "Show Waypoints"},
                                                                  {kIdHide, "Hide Waypoints"}}))),
         Group("Waypoint Label Display",
               Column(RadioButtons(m_labels, {{kIdName, "Show Name Only"},
                                              {kIdCoordinate, "Show Coordinate Only"},
                                              {kIdBoth, "Show Both Name and Coordinate"},
                                              {kIdNoLabels, "Hide Waypoint Labels"}}))),
         Group("Waypoint Label Backdrops",
               Column(RadioButtons(m_noBackdrops, {{kIdBackdropsOn, "Backdrops On"},
                                                   {kIdBackdropsOff, "Backdrops Off"}})))});
    // The second list must name the buttons whose change can alter the condition, or the group
    // would keep a stale state. EnableWhile() also evaluates the condition once right away, which
    // sets the state the page opens with.
    EnableWhile({kIdName, kIdCoordinate, kIdBoth, kIdNoLabels}, {kIdShow, kIdHide},
                [this] { return IsChecked(kIdShow); });
    // A backdrop needs a visible waypoint that has a label, so "Show Waypoints" together with
    // "Hide Waypoint Labels" still disables this group. That is why the label buttons are listed
    // as causes too.
    EnableWhile({kIdBackdropsOn, kIdBackdropsOff},
                {kIdShow, kIdHide, kIdName, kIdCoordinate, kIdBoth, kIdNoLabels},
                [this] { return IsChecked(kIdShow) && !IsChecked(kIdNoLabels); });
}

void CPrefPageGPSWaypointDisplay::WriteBack() {
    // The label and backdrop choices are stored even while waypoints are hidden, so they are there
    // again when waypoints are shown.
    Prefs().ShowWaypoints = !m_hidden;
    // kBoth counts for names and for coordinates, and kNone for neither, which reverses the
    // mapping in the constructor.
    Prefs().ShowWaypointNames = m_labels == kName || m_labels == kBoth;
    Prefs().ShowWaypointCoords = m_labels == kCoordinate || m_labels == kBoth;
    Prefs().ShowWaypointBackdrops = !m_noBackdrops;
}

// The box starts from the dimming level now in effect in the app, not from the DimUnavailable
// setting, so it shows the real state even when that was chosen automatically.
CPrefPageShadedRelief::CPrefPageShadedRelief(CKestApp& app, CKestView& view)
    : m_app(app),
      m_view(view),
      m_intensity(Prefs().ShadeIntensity),
      m_dimmedBefore(app.GetDimUnavailableLevel() > 0) {
    SetItems({"Select the level of shading to apply to the map when available:",
              Indented(Column(RadioButtons(
                  m_intensity, {{1298, "Subtle"}, {1299, "Normal"}, {1330, "Pronounced"}}))),
              Space(),
              CheckBox(1558, "Dim portions of map where detailed Level 5 maps are unavailable",
                       m_dimmed)});
}

void CPrefPageShadedRelief::WriteBack() {
    // std::exchange() stores the new intensity and returns the old one, so this line both saves
    // and compares.
    const bool intensityChanged = std::exchange(Prefs().ShadeIntensity, m_intensity) != m_intensity;
    // An untouched box leaves the dimming automatic.
    const bool dimmingChanged = m_dimmed != m_dimmedBefore;
    if (dimmingChanged) {
        Prefs().DimUnavailable = m_dimmed;
        // Comes after the setting is stored and before the reload, so that the map is drawn with
        // the new level.
        m_app.UpdateDimUnavailableLevel();
    }
    // A new intensity is visible only while relief shading is on. Going from "Subtle" to
    // "Pronounced" with it off is saved without a reload, whereas changed dimming reloads in
    // either case.
    if (dimmingChanged || (intensityChanged && Prefs().ShadedRelief)) m_view.ReloadMap();
}

}  // namespace kest
