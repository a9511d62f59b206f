/*
 * Builds the form that asks how many waypoints to lay along a freehand route, how to spread them
 * and what prefix their names get. The controls are tied to the dialog's public members, which the
 * caller reads after the dialog closes; no waypoint is worked out here.
 */
#include "document/ui/gps_route_wizard_dlg.h"

namespace kest {
namespace {

enum Id {
    kIdCount = 1028,
    kIdEveryUnit = 1047,
    kIdEven = 1048,
    kIdShape = 1049,
    kIdPrefix = 1050,
    kIdMaximum = 1051,
    kIdEveryCount = 1052,
};

// Upper end of the number field, which runs from 2 to 9999 whatever `maxWaypoints` is. That limit
// appears just as text beside the field, so a larger count can reach the caller.
constexpr int kMaxCount = 9999;
constexpr int kMaxPrefixChars = 10;
constexpr Space kIndent{20};

}  // namespace

CGpsRouteWizardDlg::CGpsRouteWizardDlg(bool metric, int everyCount, int maxWaypoints)
    : Dialog("KEST! GPS Route Wizard") {
    const QString maximum = QString("Waypoints (maximum allowed: %1)").arg(maxWaypoints);
    const QString every = QString("%1 (%2 including start and finish)")
                              .arg(metric ? "Kilometer" : "Mile")
                              .arg(everyCount);
    QLayout* methods = Column(
        {RadioButton(kIdShape, "Match the shape of the freehand route as closely as possible",
                     m_nMethod, Method::Shape),
         RadioButton(kIdEven,
                     "Evenly space the waypoints based on distance along the freehand route",
                     m_nMethod, Method::Even),
         Row({RadioButton(kIdEveryUnit, "Place a waypoint every", m_nMethod, Method::EveryUnit),
              WithId(kIdEveryCount, Label(every)), kStretch})});
    SetContent(Column(
        {"1  &Enter the number of waypoints to create along the route:",
         Row({kIndent, IntEdit(kIdCount, m_nWaypointCount, 2, kMaxCount),
              WithId(kIdMaximum, Label(maximum)), kStretch}),
         Space{},
         "2  &Choose how you would like KEST! to distribute the waypoints along the route:",
         Row({kIndent, methods}), Space{},
         "3  &Optional: Type a short prefix for the new waypoint names:",
         Row({kIndent, "Prefix:", TextEdit(kIdPrefix, m_strPrefix, kMaxPrefixChars), kStretch}),
         Row({kIndent,
              "NOTE: If you leave this blank, KEST! will number the waypoints. If you enter a\n"
              "            short name (Ex: 'P'), then KEST! will name the waypoints 'P0', 'P1', "
              "'P2', ..."}),
         kStretch}));
    SetText(kIdOk, "Finish");
    // With one waypoint to the mile or kilometre the number follows from the route's length, so
    // the count is greyed. The other two buttons are watched as well, because picking one must
    // enable the field again.
    OnChange({kIdShape, kIdEven, kIdEveryUnit},
             [this] { EnableControls({kIdCount}, !IsChecked(kIdEveryUnit)); });
}

}  // namespace kest
