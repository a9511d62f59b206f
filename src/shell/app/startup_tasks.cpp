/*
 * Runs the steps of start-up that may ask or tell the user something, in a fixed order.
 * FinishStartup deals with the launcher first and may end the start there. After that it completes
 * the catalogs, shows the warnings that apply, and imports the waiting GPS files or opens the
 * welcome screen. The helpers share no state, and each warning stays silent when its condition is
 * not met.
 */
#include "shell/app/startup_tasks.h"

#include "document/kest_doc.h"
#include "mapdata/catalog_manager.h"
#include "mapdata/map_image.h"
#include "platform/base/paths.h"
#include "platform/base/publisher.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/services/run_log.h"
#include "shell/app/kest_app.h"
#include "shell/app/launcher_handover.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/main_frame.h"
#include "transfer/ui/gps_transfer.h"

namespace kest {
namespace {

// Serves both as the color depth for loading the palette image and as the screen depth up to which
// WarnOfFewColors speaks.
constexpr int kPaletteBits = 8;

// The product is removed before the rebuild, so that the rebuild no longer meets it.
void CompleteCatalogs(CCatalogManager& catalogs) {
    if (catalogs.IsSoleProduct("BW")) catalogs.RemoveProduct("QN");
    catalogs.RebuildNewProductCatalogs();
}

// The two checks are independent, so a damaged installation can bring up both messages.
void WarnOfMissingFiles(const CKestApp& app) {
    constexpr char kCaption[] = "WARNING: Missing Data Files";
    if (!app.m_bDatumGridsLoaded) {
        ShowMessage(
            "The data files for the North American Datum could not be found.\n\n"
            "This will result in a loss of functionality, including failures while\n"
            "converting kso files. It is recommended that you reinstall KEST!",
            kCaption);
    }
    // The image is loaded only as a test and dropped at once. A file that exists but cannot be
    // read therefore gives the same warning as a missing one.
    if (!CMapImage().LoadFile(FromPath(DataFile("KSO_CPAL.GIF")), {0, 0}, kPaletteBits)) {
        ShowMessage(
            "The file named 'KSO_CPAL.GIF' could not be found.\n\n"
            "This will result in a loss of functionality, particularly with the Overview maps. "
            "It is recommended that you reinstall KEST!",
            kCaption);
    }
}

void WarnOfFewColors(const QWidget& window) {
    // A depth of exactly 8 bits still warns; 16 or 24 bits does not.
    if (window.depth() > kPaletteBits) return;
    ShowWarning(
        "The shaded relief maps in KEST! are best viewed in thousands of colors or more. To "
        "improve their "
        "quality, right-click on your desktop and choose 'Properties', then set your monitor's "
        "color depth to "
        "'16 bit' or higher.");
}

void ReportEarlierCrash() {
    const Path log = RunLog::TakeCrashLog();
    // An empty path means that there is no crash to report.
    if (log.empty()) return;
    ShowWarning("KEST! ended unexpectedly the last time it ran. What happened is written in\n\n" +
                    FromPath(log) +
                    "\n\nIf this happens again, please email that file with a few words on what "
                    "you were doing to " +
                    QString::fromStdString(PublisherSupportAddress()) + ".",
                "KEST! Ended Unexpectedly");
}

// Each run saves its preferences when it ends, so two at a time cannot both keep theirs.
void TellOfAnotherRun() {
    if (!RunLog::AnotherRuns()) return;
    ShowMessage("Another KEST! is already running. This one writes its log to\n\n" +
                    FromPath(RunLog::LogPath()) +
                    "\n\nBoth keep their preferences in the same file: the one that you close "
                    "last saves its preferences over those of the other.",
                "KEST! Is Already Running");
}

// Compares the title up to its first dot, in any case: "Untitled.kso" counts, "Untitled trip.kso"
// does not.
bool IsUntitled(const CKestDoc& doc) {
    return doc.GetDocTitle().section('.', 0, 0).toLower() == "untitled";
}

}  // namespace

bool FinishStartup(CMainFrame& frame) {
    CKestApp& app = frame.GetApp();

    // Built before anything else, so that it sees the launcher as it was when the program started.
    const CLauncherHandover launcher(app.GetLauncherFolder());
    if (launcher.OfferPendingUpdate()) {
        // The close is only posted, so the return must follow at once. None of the later steps
        // run, and files waiting for import are not touched.
        frame.PostClose();
        return false;
    }
    // The receiver decides where the check looks for updates.
    frame.DetectZephraReceiver();
    // Comes before CloseLauncher, because the launcher may give up waiting during this check, and
    // that is what CloseLauncher asks the user about. Turning the check off there takes effect
    // from the next start.
    if (Prefs().CheckForAppUpdates)
        frame.Notify(&CFrameFeature::OnStartupStep, StartupStep::kCheckForUpdates);
    launcher.CloseLauncher();
    launcher.ReplaceLaunchers();

    // The catalogs are put in order before the import and the welcome screen, where the user
    // begins to work.
    CompleteCatalogs(app.GetCatalogManager());
    WarnOfMissingFiles(app);
    WarnOfFewColors(frame);
    ReportEarlierCrash();
    TellOfAnotherRun();
    frame.Notify(&CFrameFeature::OnStartupStep, StartupStep::kBeforeWelcome);
    // Files to import take the place of the start screen.
    const std::vector<Path> imports = app.TakeFilesToImport();
    // The list is kept in a local variable because taking it empties the application's own; the
    // test below still has to know whether there were any files.
    for (const Path& file : imports) CGpsTransfer::ImportFile(file);
    // A start with trip.kso has the title "trip", so the welcome screen stays away even when the
    // preference asks for it.
    if (imports.empty() && app.GetShowSplash() && IsUntitled(app.GetDocument()))
        frame.Commands().Execute(kIdWelcome);
    return true;
}

}  // namespace kest
