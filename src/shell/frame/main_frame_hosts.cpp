// What the main frame does for the document and the map views.

#include "install/ui/gray_screen_product_setup.h"
#include "install/ui/state_maps_dlg.h"
#include "shell/app/startup_tasks.h"
#include "shell/frame/main_frame.h"

namespace kest {

const CKestNote* CMainFrame::GetSelectedNote() const {
    return m_hooks.selectedNote ? m_hooks.selectedNote() : nullptr;
}

// Each "[*]" is doubled, which Qt shows as a single plain one: "Trip [*]" is passed on as "Trip
// [*][*]" and reads "Trip [*]".
void CMainFrame::SetMainTitle(const QString& title) {
    // Qt takes a single "[*]" for its own mark of unsaved changes.
    setWindowTitle(QString(title).replace("[*]", "[*][*]"));
}

void CMainFrame::Close3DView() {
    if (m_hooks.close3DView) m_hooks.close3DView();
}

void CMainFrame::PostClose() {
    // Queued, so the window closes from the event loop after the caller has returned, not in the
    // middle of its work.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

bool CMainFrame::OpenURL(const QString& address) {
    return m_hooks.openUrl && m_hooks.openUrl(address);
}

bool CMainFrame::OpenLinkedFile(const QString& path) {
    return m_hooks.openLinkedFile && m_hooks.openLinkedFile(path);
}

bool CMainFrame::RunStartupTasks() { return FinishStartup(*this); }

void CMainFrame::ResetToolAndPanes() {
    // Set directly, not through SelectTool, so features get no OnToolSelected notice for this
    // change.
    m_currentTool = KestMapTool::kZoom;
    m_panes->ShowOverviewMaps(true);
    m_panes->ShowSidePane(false);
}

void CMainFrame::SetCursorPosition(CGeoPoint point, bool refresh) {
    // The base class goes first, so that features notified next find the new position in place.
    CKestFrameWnd::SetCursorPosition(point, refresh);
    Notify(&CFrameFeature::OnCursorMoved);
}

NoMapAnswer CMainFrame::AskNoMapAvailable(bool editionLacksLevel) {
    using Choice = CGrayScreenProductSetup::Choice;
    CGrayScreenProductSetup dialog(this);
    dialog.m_bEditionLacksLevel = editionLacksLevel;
    // Cancelling the dialog counts the same as choosing to continue. Past this line, any choice
    // but kGoOnline means not to ask again.
    if (!dialog.DoModal() || dialog.m_choice == Choice::kContinue) return NoMapAnswer::kNothing;
    return dialog.m_choice == Choice::kGoOnline ? NoMapAnswer::kGoOnline
                                                : NoMapAnswer::kDontAskAgain;
}

bool CMainFrame::OfferStateMaps() { return CStateMapsDlg(this).DoModal(); }

void CMainFrame::ShowAboutMap(const QuadHeader& quad) {
    if (m_hooks.showAboutMap) m_hooks.showAboutMap(quad);
}

bool CMainFrame::DeleteActiveGpsRoute() {
    // False both when no feature has set the hook and when the hook itself declines.
    return m_hooks.deleteActiveGpsRoute && m_hooks.deleteActiveGpsRoute();
}

C3dCamera* CMainFrame::Get3dCamera() { return m_hooks.camera ? m_hooks.camera() : nullptr; }

}  // namespace kest
