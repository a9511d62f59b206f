/*
 * Connects the coordinate format, datum, grid and coordinate entry commands to the preferences,
 * the map view and the status bar. Choosing a format or datum stores its list position as a
 * preference and refreshes the frame's coordinate displays. The status bar only asks for the menu
 * or the entry dialog through callbacks that the constructor sets.
 */
#include "shell/frame/coordinate_commands.h"

#include <memory>
#include <vector>

#include <QMenu>

#include "document/position_text.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"
#include "shell/dialogs/coordinate_locator_dlg.h"
#include "shell/dialogs/coordinate_locator_utm_dlg.h"
#include "shell/dialogs/grid_wizard_dlg.h"
#include "shell/frame/main_frame.h"

namespace kest {
namespace {

// In the order of their values in the preferences.
const std::vector<int> kFormatCommands = {kIdShowDegMinSec, kIdShowDegMin, kIdShowDegrees,
                                          kIdShowUtm};
const std::vector<int> kDatumCommands = {kIdShowNad27, kIdShowNad83};

using GridType = CGridWizardDlg::GridType;
using Levels = CGridWizardDlg::Levels;

/// GridLevels holds 0 for all levels, or a level, with this added for the closer ones too.
constexpr int kAndCloserLevels = 100;

// Reads only the kind of choice: 0 is all, 3 is that level only and 103 is that level and the
// closer ones.
Levels ChoiceOf(int gridLevels) {
    if (gridLevels == 0) return Levels::kAll;
    return gridLevels >= kAndCloserLevels ? Levels::kThisAndCloser : Levels::kThisOnly;
}

// At level 3 the result is 103 with the closer levels and 3 without. Levels must lie between 1 and
// 99 for ChoiceOf to tell the three cases apart.
int GridLevelsOf(Levels choice, int level) {
    if (choice == Levels::kAll) return 0;
    return choice == Levels::kThisAndCloser ? level + kAndCloserLevels : level;
}

/// Stores the user's settings in the preferences. False when cancelled.
bool RunGridWizard(QWidget& parent, int level) {
    CKestPrefs& prefs = Prefs();
    CGridWizardDlg wizard(&parent);
    wizard.m_type = prefs.GridLatLon ? GridType::kLatLon : GridType::kUtm;
    wizard.m_nSeconds = prefs.GridSeconds;
    wizard.m_nMeters = prefs.GridMeters;
    wizard.m_nColor = prefs.GridColor;
    wizard.m_levels = ChoiceOf(prefs.GridLevels);
    // Nothing has been written to the preferences yet, so cancelling keeps the old grid settings.
    if (!wizard.DoModal()) return false;

    prefs.GridLatLon = wizard.m_type == GridType::kLatLon;
    prefs.GridSeconds = wizard.m_nSeconds;
    prefs.GridMeters = wizard.m_nMeters;
    prefs.GridColor = wizard.m_nColor;
    // The map's present level replaces the stored one even if the choice is unchanged: 103,
    // accepted at level 5, becomes 105.
    prefs.GridLevels = GridLevelsOf(wizard.m_levels, level);
    return true;
}

std::unique_ptr<CCoordinateLocatorBase> MakeLocator(CKestView& view, CGeoPoint start) {
    if (IsUtmDisplayed()) return std::make_unique<CCoordinateLocatorUtmDlg>(view, start);
    return std::make_unique<CCoordinateLocatorDlg>(view, start);
}

}  // namespace

CCoordinateCommands::CCoordinateCommands(CMainFrame& frame) : CFrameFeature(frame) {
    // The position in the list becomes the preference's value, so reordering the list would change
    // what saved preferences mean.
    for (int value = 0; const int id : kFormatCommands)
        AddFormatCommand(id, Prefs().CoordDisplay, value++);
    for (int value = 0; const int id : kDatumCommands)
        AddFormatCommand(id, Prefs().DatumDisplay, value++);
    Commands()[kIdGrid].Run([this] { OnGrid(); }).CheckedIf([] { return Prefs().GridOn != 0; });
    Commands()[kIdCoordinateLocator].Run([this] { EnterCoordinate(); });

    CKestStatusBar& bar = frame.GetStatusBar();
    bar.m_onContextMenu = [this](QPoint at) { ShowFormatMenu(at); };
    // Goes through the command table, so that the status bar runs the same command as the menu.
    bar.m_onEnterCoordinate = [this] { Commands().Execute(kIdCoordinateLocator); };
}

// The handlers keep a reference to the preference, which must therefore outlive them.
void CCoordinateCommands::AddFormatCommand(int id, int& preference, int value) {
    Commands()[id]
        .SelectedIf([&preference, value] { return preference == value; })
        .Run([this, &preference, value] {
            preference = value;
            m_frame.RefreshCoordinateDisplays();
        });
}

void CCoordinateCommands::ShowFormatMenu(QPoint globalPosition) {
    QMenu menu(&m_frame);
    Commands().Append(menu, kFormatCommands);
    menu.addSeparator();
    Commands().Append(menu, kDatumCommands);
    RunMenu(menu, globalPosition);
}

void CCoordinateCommands::OnGrid() {
    // Switching off skips the wizard, because && stops at the first false. Switching on needs the
    // wizard to be accepted; a cancel leaves the grid off.
    Prefs().GridOn = !Prefs().GridOn && RunGridWizard(m_frame, MapView().GetLevel());
    MapView().Invalidate();
}

void CCoordinateCommands::EnterCoordinate() {
    CKestView& view = MapView();
    const CGeoPoint center = view.ClientToGeo({view.width() / 2, view.height() / 2});
    m_frame.SetCursorPosition(center, false);
    m_frame.SetStatusMessage(
        "Enter desired coordinate above (Tip: Use the 'Tab' key to switch fields)");

    const auto locator = MakeLocator(view, center);
    if (!locator->DoModal()) return;
    // The locator may have no position even when accepted, and then the map stays where it is.
    if (auto position = locator->GetPosition()) view.GoTo(*position, locator->GetLevel(), true);
}

}  // namespace kest
