/*
 * Runs the map collection window, product setup and the program's own updates for the main frame.
 * The collection window belongs to no member: it is found through GetOpenFrame each time, as it
 * deletes itself on closing. The updater reports through the methods here, which pass its notices
 * to the frame's status bar, and clicks on a notice go back to it. CanClose guards the end of the
 * program against open dialogs and running downloads.
 */
#include "shell/frame/online_commands.h"

#include "document/kest_doc.h"
#include "online/ui/collection_dialog_bar.h"
#include "online/ui/collection_frame.h"
#include "online/ui/product_setup_wizard.h"
#include "online/ui/upgrade_dlg.h"
#include "platform/base/program_names.h"
#include "platform/services/prompts.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"

namespace kest {
namespace {

/// The window deletes itself when it is closed.
Document& MakeCollectionWindow(const CMapView& mainView) {
    // No owner is kept here, so the returned reference is good only as long as the window lives.
    auto* window = new CMapCollectionFrame(mainView);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window->GetCollection();
}

}  // namespace

COnlineCommands::COnlineCommands(CMainFrame& frame)
    : CFrameFeature(frame),
      m_documents(Doc(), [this]() -> Document& { return MakeCollectionWindow(MapView()); }) {
    Commands()[kIdLiveMapUpdates].Run([this] { OnLiveMapUpdates(); });
    Commands()[kIdProductSetup].Run([this] { RunProductSetup(App().GetCatalogManager(), App()); });
    Commands()[kIdCheckForUpdates].Run([this] { m_updater.CheckForUpdates(false); });
    m_frame.GetStatusBar().m_onNoticeClicked = [this] { m_updater.OnNoticeClicked(); };
}

COnlineCommands::~COnlineCommands() {
    // The handler captured this object, and the status bar must not call it after the feature is
    // gone.
    m_frame.GetStatusBar().m_onNoticeClicked = nullptr;
    // Done in the body, while m_documents and the other members still exist. Deleting null is
    // harmless if no window is open.
    delete CMapCollectionFrame::GetOpenFrame();
}

void COnlineCommands::OnLiveMapUpdates() {
    if (App().IsExchangeUnavailable()) return;
    CMapCollectionFrame* window = CMapCollectionFrame::GetOpenFrame();
    // A closed window is deleted later from the event loop, so until then it can still be found,
    // but hidden.
    if (!window || window->isHidden()) {
        delete window;  // Closed a moment ago; it must write its files before they are read again.
        const bool opened = m_documents.OpenMyMapsCollection();
        window = CMapCollectionFrame::GetOpenFrame();
        // Opening may have made a window before it failed. It is removed here so that no empty
        // collection stays behind; null is fine too.
        if (!opened) return delete window;
    }
    // Only the minimized flag is cleared, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void COnlineCommands::OnStartupStep(StartupStep step) {
    if (step == StartupStep::kCheckForUpdates) m_updater.CheckForUpdates(true);
}

// An open dialog refuses outright, while downloads may be cancelled after a question. Each cancel
// takes effect at once: if the user agrees to end the map downloads but keeps the update, the
// program stays open and the batch has been cancelled all the same.
bool COnlineCommands::CanClose() {
    CMapCollectionFrame* window = CMapCollectionFrame::GetOpenFrame();
    if (window && window->IsDialogOpen()) {
        ShowMessage("Please close all open dialog windows before closing the program.",
                    "Close open dialogs");
        return false;
    }
    if (window && window->GetDownloadListener().IsRunning()) {
        // A slow server may hold a download for hours, so waiting is no answer to offer alone.
        if (!AskYesNo("There are downloads currently in progress.\n\n"
                      "Do you want to cancel them and close KEST!?",
                      "Downloads In Progress", Icon::Question))
            return false;
        window->GetDownloadListener().CancelBatch();
    }
    if (m_updater.IsDownloading()) {
        if (!AskYesNo("KEST! is downloading an update.\n\n"
                      "Do you want to cancel the download and close KEST!?",
                      "Update Download In Progress", Icon::Question))
            return false;
        m_updater.CancelDownload();
    }
    return true;
}

/// The preferences have changed, and the distance unit may be among them.
void COnlineCommands::OnCoordinateFormatChanged() {
    if (CMapCollectionFrame* window = CMapCollectionFrame::GetOpenFrame()) {
        window->GetDialogBar().UpdateSizeSlider();
        window->UpdateCoordinatePanes();
    }
}

// Reflects the last DetectZephraReceiver, not the preferences at this moment.
bool COnlineCommands::IsZephraSelected() const { return m_frame.m_bZephraReceiver; }

void COnlineCommands::ShowUpdateError(const QString& text) {
    m_frame.GetStatusBar().ShowUpdateError(text);
}

void COnlineCommands::ShowUpdateAvailable(const QString& version) {
    m_frame.GetStatusBar().ShowUpdateAvailable(version);
}

void COnlineCommands::ShowDownloadProgress(const QString& version, int percent) {
    m_frame.GetStatusBar().ShowDownloadProgress(version, percent);
}

void COnlineCommands::ShowUpdateReady(const QString& version) {
    m_frame.GetStatusBar().ShowUpdateReady(version);
}

void COnlineCommands::HideNotice() { m_frame.GetStatusBar().ClearNotice(); }

bool COnlineCommands::OfferUpgrade(const UpdateOffer& offer, const QString& acceptText) {
    return CKestUpgradeDlg(offer, acceptText, &m_frame).DoModal();
}

void COnlineCommands::OpenURL(const QString& address) { m_frame.OpenURL(address); }

Path COnlineCommands::GetLauncherPath() const {
    return App().GetLauncherFolder() / kLauncherProgram;
}

// The questions about downloads come first; if one is refused, OnFileNew is not called and the
// document stays as it is. The frame's closeEvent asks CanClose again when the close itself
// arrives, unless the frame is hidden by then.
bool COnlineCommands::PrepareToClose() { return CanClose() && m_documents.OnFileNew(); }

void COnlineCommands::PostClose() { m_frame.PostClose(); }

}  // namespace kest
