/*
 * Connects the GPS menu and toolbar commands to the import and export wizards and stores in the
 * preferences what the user chose there. The wizards work on copies of the settings, so a
 * cancelled run changes no preference. Import goes on to a download here when the receiver brings
 * its own library. The options command picks between stopping live tracking, the Zephra's page of
 * the print sheet and a dialog whose choice is run as another command. The remaining methods
 * answer the receiver links through the frame's hooks.
 */
#include "shell/frame/gps_commands.h"

#include <utility>

#include <QScopedValueRollback>

#include "gps/link/gps_link.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "shell/app/kest_app.h"
#include "shell/frame/live_gps.h"
#include "shell/frame/main_frame.h"
#include "transfer/ui/gps_handheld_options_dlg.h"
#include "transfer/ui/gps_route_number_dlg.h"
#include "transfer/ui/gps_transfer.h"
#include "transfer/ui/receiver_transfer.h"
#include "transfer/ui/transfer_wizard.h"

namespace kest {
namespace {

/// In the order of the choices of CGpsHandheldOptionsDlg.
constexpr int kOptionCommands[] = {
    kIdGpsImport,          kIdGpsExport,         kIdSetupTracking,
    kIdShowGpsPosition,    kIdMarkGpsPosition,   kIdGpsSettings,
    kIdInstallOnPalm,      kIdInstallOnPocketPc, kIdImportMapFromHandheld,
    kIdExportMapToHandheld};

/// The clipboard page of the print/export sheet, which has the Zephra's controls.
constexpr int kZephraPage = 3;

}  // namespace

// Whether the command is enabled is looked up once, when the dialog is prepared. The returned
// function holds a reference, so the command table must outlive the dialog.
std::function<void()> GpsSettingsCommand(CommandTable& commands) {
    if (!commands.Action(kIdGpsSettings)->isEnabled()) return {};
    return [&commands] { commands.Execute(kIdGpsSettings); };
}

CGpsCommands::CGpsCommands(CMainFrame& frame) : CFrameFeature(frame) {
    Commands()[kIdGpsImport].Run([this] { OnGpsImport(); });
    Commands()[kIdGpsExport].Run([this] { OnGpsExport(); });
    Commands()[kIdZephraImportExport].Run([this] { OnGpsOptions(); });
    // The pointer to CLiveGps is looked up once, here, so that feature must be in the frame's list
    // before this one is constructed; otherwise FindFeature gives null.
    Commands()[kIdGpsOptions]
        .Run([this] { OnGpsOptions(); })
        .CheckedIf([live = frame.FindFeature<CLiveGps>()] { return live->IsTracking(); });
}

void CGpsCommands::OnGpsImport() {
    CGpsTransfer transfer;
    transfer.m_changeGpsSettings = GpsSettingsCommand(Commands());
    // The route filter is a preference of its own, outside GPSImport, so it is joined to the
    // settings here and stored separately below.
    transfer.m_import = {Prefs().GPSImport, Prefs().RouteFilterFlag};
    if (!transfer.RunImportWizard()) return;

    const ImportSettings& chosen = transfer.m_import;
    Prefs().GPSImport = chosen;
    Prefs().RouteFilterFlag = chosen.RouteFilterFlag;
    if (chosen.Source == kReceiverPlace && GetReceiverTraits().ownLibrary)
        DownloadFromSuunto(chosen);
}

void CGpsCommands::DownloadFromSuunto(const ImportSettings& settings) {
    // Held to the end of the method, so it covers the reports too, while the busy flag is put back
    // as soon as the download ends.
    const BackgroundHold hold;
    TransferOutcome outcome;
    {
        // What the user typed or clicked before and during the download is dropped.
        const QScopedValueRollback busy(App().m_bTransferBusy, true);
        CheckForUserInput();
        outcome = ImportFromSuunto(settings.GetKinds(), settings.NAD83);
        CheckForUserInput();
    }
    outcome.ReportImport();
    // The names are settled after the result is shown, which then needs a word on what that took
    // away.
    TransferOutcome{SettledText(FinishImport()), {}}.ReportImport();
    if (outcome.summary.isEmpty()) return;
    // The flag is cleared as it is read, so one download opens the list once. With an empty
    // summary the method has returned and the flag stays as it was.
    if (std::exchange(m_frame.m_bGpsListPending, false)) m_frame.ShowGpsListView();
}

void CGpsCommands::OnGpsExport() {
    CGpsTransfer transfer;
    transfer.m_changeGpsSettings = GpsSettingsCommand(Commands());
    transfer.m_export = Prefs().GPSExport;
    // Selected waypoints go before the active route; with neither, the wizard's own default scope
    // stays.
    if (!GetGpsHost().GetSelectedWaypoints().empty()) {
        transfer.m_exportScope = ExportScope::SelectedWaypoints;
    } else if (m_frame.GetActiveGpsRoute()) {
        transfer.m_exportScope = ExportScope::ActiveRoute;
    }
    if (!transfer.RunExportWizard()) return;

    // Just these four fields are written back; the rest of GPSExport keeps its stored values.
    GpsExportPrefs& stored = Prefs().GPSExport;
    stored.Destination = transfer.m_export.Destination;
    stored.NAD83 = transfer.m_export.NAD83;
    stored.LocalTime = transfer.m_export.LocalTime;
    stored.ExportFormat = transfer.m_export.ExportFormat;
}

void CGpsCommands::OnGpsOptions() {
    CLiveGps& live = *m_frame.FindFeature<CLiveGps>();
    if (live.IsTracking()) return live.StopLiveGps();
    if (m_frame.m_bZephraReceiver) return ShowZephraPage();
    CGpsHandheldOptionsDlg dialog(App().HasHandheldSetupFiles());
    // The choice is used directly as an index: 0 runs kIdGpsImport, 4 runs kIdMarkGpsPosition. A
    // new choice in the dialog needs its entry at the same place in the table.
    if (dialog.DoModal()) Commands().Execute(kOptionCommands[dialog.m_nChoice]);
}

void CGpsCommands::ShowZephraPage() {
    // Read before the command runs, because the check at the end needs the state from before it.
    const bool areaShown = MapView().GetExportArea().has_value();
    if (areaShown && Panes().GetPrintSheet() && Prefs().PrintSettings.ExportTab == kZephraPage) {
        return ShowMessage(
            "Please use the buttons to the right of the map to import or export to your GPS "
            "device.",
            "GPS Options Already Open", Icon::Information);
    }
    Commands().Execute(kIdExportToClipboard);
    // The magnifier may have taken the sheet's place.
    if (areaShown && !Panes().GetPrintSheet()) Panes().ShowPrintSheet();
}

std::vector<CKestWaypoint*> CGpsCommands::GetSelectedWaypoints() const {
    const auto& selected = m_frame.Hooks().selectedWaypoints;
    // A selection counts only while the GPS list is in the side pane, so a hidden list never
    // narrows an export.
    if (!selected || !Panes().IsSideViewShown(SidePaneViewType::kGpsList)) return {};
    return selected();
}

bool CGpsCommands::AskRouteNumber(RouteNumberForm& form) {
    return CGpsRouteNumberDlg(form).DoModal();
}

void CGpsCommands::OpenPdfFile(const Path& file) {
    if (const auto& open = m_frame.Hooks().openPdfFile) open(file);
}

}  // namespace kest
