/*
 * Shows the start screen again and again until a choice ends it. ShowStartScreen runs the dialog
 * and passes a Go to CarryOut, which starts a map or runs a command; the Then that comes back
 * tells the loop in the constructor whether to go round once more. Choices that lead to a map end
 * the loop, while help, website and settings return to the screen.
 */
#include "shell/help/welcome_feature.h"

#include <iterator>

#include "document/kest_doc.h"
#include "platform/base/paths.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "shell/help/welcome_dlg.h"

namespace kest {
namespace {

// `index` follows the demo list of the start screen; one outside the table gives an empty path.
Path GetDemoFilePath(int index) {
    constexpr const char* kDemoFiles[] = {"National Parks.kso", "Tutorial.kso"};
    return index >= 0 && index < std::ssize(kDemoFiles) ? DataFile(kDemoFiles[index]) : Path();
}

}  // namespace

CWelcomeFeature::CWelcomeFeature(CMainFrame& frame) : CFrameFeature(frame) {
    Commands()[kIdWelcome].Run([this] {
        while (ShowStartScreen() == Then::kShowAgain) {
        }
    });
}

CWelcomeFeature::Then CWelcomeFeature::ShowStartScreen() {
    SetStatusMessage("Welcome to KEST!");
    // Each turn makes a new dialog, so the marker is back on the first item.
    CWelcomeDlg dialog(&m_frame);
    dialog.m_bShowAtStart = App().GetShowSplash();
    const bool go = dialog.DoModal();
    // Stored after Exit as well as Go, and before the choice is carried out, so that a repeated
    // screen shows the box as the user left it.
    App().SetShowSplash(dialog.m_bShowAtStart);
    return go ? CarryOut(dialog) : Then::kDone;
}

CWelcomeFeature::Then CWelcomeFeature::CarryOut(const CWelcomeDlg& choice) {
    switch (choice.m_item) {
    case WelcomeItem::kNewMap:
        // Set before the call, so that the flag is in place while the new document is made.
        Doc().m_bChooseRegion = true;
        Doc().OnNewDocument();
        return Then::kDone;
    case WelcomeItem::kOpenMap:
        App().OnFileOpen();
        return Then::kDone;
    case WelcomeItem::kLastMap:
        return OpenOrComplain(ResolveStoredPath(App().GetPreviousFile()),
                              "KEST! could not locate the last file you used.");
    case WelcomeItem::kDemoMap:
        return OpenOrComplain(GetDemoFilePath(choice.m_nDemo),
                              "KEST! could not locate the required demo file.");
    case WelcomeItem::kStateMaps:
        if (m_frame.OfferStateMaps()) Commands().Execute(kIdGoToWebsite);
        break;
    case WelcomeItem::kWebsite:
        Commands().Execute(kIdGoToWebsite);
        break;
    case WelcomeItem::kUserGuide:
        Commands().Execute(kIdHelp);
        break;
    case WelcomeItem::kGpsSetup:
        Commands().Execute(kIdGpsSettings);
        break;
    }
    return Then::kShowAgain;
}

// A missing file brings the start screen back after the warning, so the user can choose something
// else.
CWelcomeFeature::Then CWelcomeFeature::OpenOrComplain(const Path& file, const QString& complaint) {
    if (!FileExists(file)) {
        ShowWarning(complaint, "File Not Found");
        return Then::kShowAgain;
    }
    App().OpenDocumentFile(file);
    return Then::kDone;
}

}  // namespace kest
