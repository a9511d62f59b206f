/*
 * Builds a three-step form for the type and spacing of the map grid, the levels that show it and
 * its color. The controls are built on the public members, which hold the settings for the caller.
 * Typing a spacing also picks the matching grid type.
 */
#include "shell/dialogs/grid_wizard_dlg.h"

#include "views/grid/coordinate_grid.h"

namespace kest {
namespace {

constexpr int kMinSeconds = 5;
// 108,000 seconds of arc are 30 degrees.
constexpr int kMaxSeconds = 108'000;
constexpr int kMinMeters = 100;
constexpr int kMaxMeters = 5'000'000;
constexpr Space kIndent{18};

}  // namespace

CGridWizardDlg::CGridWizardDlg(QWidget* parent) : Dialog("KEST! Grid Wizard", parent) {
    QLayout* spacing = Grid({
        {RadioButton(kIdLatLon, "Lat / lon grid lines spaced every", m_type, GridType::kLatLon),
         IntEdit(kIdSeconds, m_nSeconds, kMinSeconds, kMaxSeconds), "seconds"},
        {RadioButton(kIdUtm, "UTM grid lines spaced every", m_type, GridType::kUtm),
         IntEdit(kIdMeters, m_nMeters, kMinMeters, kMaxMeters), "meters"},
    });
    QLayout* levels = Column(
        RadioButtons(m_levels, {{kIdAllLevels, "All map levels"},
                                {kIdThisLevel, "This map level only"},
                                {kIdThisAndCloser, "This map level and all closer zoom levels"}}));
    // The list follows kGridLineStyles entry by entry, so m_nColor is an index into that table.
    QStringList colors;
    for (const GridLineStyle& style : kGridLineStyles) colors << style.name;
    QComboBox* color = DropList(kIdColor, colors, m_nColor);
    SetContent(Column({
        Group("1  &Choose a grid type and interval:",
              Column({spacing, Row({kIndent, "(Note: for 1 minute spacing, enter 60 seconds)"}),
                      Row({kIndent, "(Note: for 1 mile spacing, enter 1609 meters)"})})),
        Group("2  &Specify the map levels that should display this grid:", levels),
        Row({"3  &Pick a color for the grid lines:", color, kStretch}),
    }));
    SetText(kIdOk, "Finish");

    // Editing an interval selects its own grid type, so that a number typed for meters does not
    // leave lat / lon chosen.
    OnChange({kIdSeconds}, [this] { SetValue(kIdLatLon, true); });
    OnChange({kIdMeters}, [this] { SetValue(kIdUtm, true); });
}

}  // namespace kest
