/*
 * Connects the help commands to dialogs, documents and web pages, and lends the same openers to
 * the rest of the frame through its hooks. The constructor does all the wiring; afterwards the
 * feature only reacts to commands and hook calls. Paths of the supplied documents are resolved
 * with DataFile when they are needed.
 */
#include "shell/help/help_feature.h"

#include "gps/link/traffic_log.h"
#include "mapdata/catalog_manager.h"
#include "online/network_log.h"
#include "platform/base/paths.h"
#include "platform/base/publisher.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "shell/help/about_dlg.h"
#include "shell/help/legend_dlg.h"
#include "shell/help/outside_programs.h"

namespace kest {
namespace {

constexpr char kHelpFile[] = "PDF/KESTHELP.PDF";
constexpr char kSkillsBooklet[] = "Map Skills Booklet.pdf";

void ActivateGpsLog() {
    // Logging is switched on before the message appears, so it is already running while the user
    // reads where the file is.
    SetGpsLogEnabled(true);
    ShowWarning(
        "When testing or using your GPS connection during the rest of this session, KEST! will "
        "store a log file at '" +
            FromPath(GpsLogPath()) +
            "'.\n\nIf you are having connection problems, email this file with an explanation of "
            "the problems to " +
            QString::fromStdString(PublisherSupportAddress()),
        "KEST! GPS Log Activated");
}

/// That log is always written; the user only needs to learn where it is.
void ActivateNetworkLog() {
    ShowWarning(
        "You have just activated the KEST! network log. All network operations for\n"
        "the remainder of this KEST! session will be logged in the following file: \n'" +
            CNetworkLog::FilePath() +
            "'\n\nIf you were experiencing problems with the network features in KEST!,\n"
            "please try again and then email the log file with an explanation of the\n"
            "problems to " +
            QString::fromStdString(PublisherSupportAddress()) + ".",
        "KEST! Network Log Activated");
}

}  // namespace

CHelpFeature::CHelpFeature(CMainFrame& frame) : CFrameFeature(frame) {
    CommandTable& commands = Commands();
    commands[kIdHelp].Run([] { OpenPdfFile(DataFile(kHelpFile)); });
    commands[kIdSkillsBooklet].Run([] { OpenPdfFile(DataFile(kSkillsBooklet)); });
    // The empty address makes OpenWebPage fall back to the product page.
    commands[kIdGoToWebsite].Run([] { OpenWebPage({}); });
    commands[kIdLegend].Run([this] { OnLegend(); });
    // The box is a temporary that lives until DoModal returns, so nothing is kept between two
    // openings.
    commands[kIdAbout].Run([this] { CAboutDlg(&m_frame).DoModal(); });
    commands[kIdActivateGpsLog].Run(ActivateGpsLog);
    commands[kIdActivateNetworkLog].Run(ActivateNetworkLog);

    // Through these hooks other parts of the frame can open pages and files, or show a quad's
    // details, without depending on the help code.
    FrameHooks& hooks = frame.Hooks();
    hooks.openUrl = OpenWebPage;
    hooks.openLinkedFile = OpenLinkedFile;
    hooks.openPdfFile = OpenPdfFile;
    // Captures this for the parent window, so the hook must not be called once this feature is
    // gone.
    hooks.showAboutMap = [this](const QuadHeader& quad) { CAboutMapDlg(quad, &m_frame).DoModal(); };
    UpdateHelpMenu();
}

// The booklet is optional: its menu entry is hidden when the file is absent. This runs once, from
// the constructor, so a file that is added later does not bring the entry back in the same
// session.
void CHelpFeature::UpdateHelpMenu() {
    Commands().Action(kIdSkillsBooklet)->setVisible(FileExists(DataFile(kSkillsBooklet)));
}

void CHelpFeature::OnLegend() {
    // The folder is fetched anew at each opening, so a changed catalog setting takes effect the
    // next time. CLegendDlg appends file names directly to it and therefore needs the trailing
    // separator.
    CLegendDlg(App().GetCatalogManager().LegendFolder, &m_frame).Run();
}

}  // namespace kest
