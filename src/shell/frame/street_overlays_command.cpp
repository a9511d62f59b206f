/*
 * Toggles the street overlays through one command whose check mark follows the ShowStreets
 * preference. Switching on goes through a dialog filled from the preferences and written back on
 * acceptance; switching off happens at once. Both end in a map reload where the change can be
 * seen.
 */
#include "shell/frame/street_overlays_command.h"

#include "platform/services/prompts.h"
#include "shell/app/kest_app.h"
#include "shell/dialogs/street_overlays_dlg.h"
#include "shell/frame/main_frame.h"
#include "views/canvas/street_layer.h"

namespace kest {

CStreetOverlaysCommand::CStreetOverlaysCommand(CMainFrame& frame) : CFrameFeature(frame) {
    Commands()[kIdStreetOverlays].CheckedIf([] { return Prefs().ShowStreets != 0; }).Run([this] {
        Prefs().ShowStreets ? SwitchOff() : SwitchOn();
    });
}

void CStreetOverlaysCommand::SwitchOn() {
    CKestPrefs& prefs = Prefs();
    CStreetOverlaysDlg dialog(&m_frame);
    dialog.m_bMinorRoadsWhenZoomed = prefs.ShowMinorStreetsWhenZoomed;
    dialog.m_bLabels = prefs.ShowStreetLabels;
    dialog.m_bPopups = prefs.ShowStreetPopups;
    dialog.m_bClickLabels = prefs.ClickStreetLabels;
    // Cancelling leaves the preferences untouched, so the streets stay off.
    if (!dialog.DoModal()) return;

    prefs.ShowStreets = 1;
    prefs.ShowMinorStreetsWhenZoomed = dialog.m_bMinorRoadsWhenZoomed;
    prefs.ShowStreetLabels = dialog.m_bLabels;
    prefs.ShowStreetPopups = dialog.m_bPopups;
    prefs.ClickStreetLabels = dialog.m_bClickLabels;

    const int firstStreetLevel = App().IsAlaska() ? 3 : 4;
    // The preference is already on at this point, even if the level shows no streets. At level 3
    // the map reloads in Alaska, while elsewhere the user is told to zoom in.
    if (MapView().GetLevel() >= firstStreetLevel) return MapView().ReloadMap();
    ShowMessage(
        "The map level you are currently viewing does not support street overlays.\n"
        "Zoom in closer to see the streets.",
        "Zoom In to View Streets", Icon::Information);
}

void CStreetOverlaysCommand::SwitchOff() {
    Prefs().ShowStreets = 0;
    MapView().ForgetHotStreet();
    // The layer may be absent, hence the test. The empty list leaves it no streets to keep.
    if (CStreetLayer* streets = MapView().GetCanvas().GetStreets()) streets->KeepOnly({});
    MapView().ReloadMap();
}

}  // namespace kest
