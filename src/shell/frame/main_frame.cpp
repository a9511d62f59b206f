#include "shell/frame/main_frame.h"

#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

#include "document/kest_doc.h"
#include "gps/link/gps_link.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "shell/app/kest_app.h"
#include "shell/frame/command_catalog.h"
#include "shell/frame/frame_bars.h"

namespace kest {
namespace {

/// Lets the layers below reach the status bar of a frame.
class FrameStatusDisplay final : public StatusDisplay {
public:
    explicit FrameStatusDisplay(CKestFrameWnd& frame)
        : m_frame(frame), m_bar(frame.GetStatusBar()) {}

    QString GetStatusMessage() const override { return m_frame.GetStatusMessage(); }
    void SetStatusMessage(const QString& message) override { m_frame.SetStatusMessage(message); }
    void ResetStatusMessage() override { m_frame.ResetStatusMessage(); }

    bool IsProgressActive() const override { return m_bar.IsProgressActive(); }
    void BeginProgress(const QString& message, int count) override {
        m_bar.BeginProgress(message, count);
    }
    void StepProgress(int steps) override { m_bar.StepProgress(steps); }
    void EndProgress(const QString& message) override { m_bar.EndProgress(message); }

private:
    CKestFrameWnd& m_frame;
    CKestStatusBar& m_bar;
};

bool IsRouteSummary(const QString& message) {
    return message.contains("waypoint(s)") || message.endsWith(" legs");
}

}  // namespace

CMainFrame::CMainFrame(CKestApp& app)
    : m_app(app),
      m_statusDisplay(std::make_unique<FrameStatusDisplay>(*this)),
      m_toolBar(addToolBar("Toolbar")) {
    setWindowTitle(kDefaultCaption);
    DescribeCommands(m_commands);
    FillMenuBar(*menuBar(), m_commands, [&app](const Path& path) { app.OpenDocumentFile(path); });
    FillToolBar(*m_toolBar, m_commands);
    m_commands.Action(kIdLiveMapUpdates)->setVisible(!app.IsExchangeUnavailable());

    m_panes = new CFramePanes(*this);
    setCentralWidget(m_panes);
    AddFeatures();
    m_commands.Update();

    EnsureMinSize();
    connect(m_toolBar, &QToolBar::topLevelChanged, this, &CMainFrame::EnsureMinSize);
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    hide();
    m_toolBar->disconnect(this);
    m_panes->DeletePrintSheet();
    m_hooks = {};
    while (!m_features.empty()) {
        // Out of the list first: a feature on its way out must not get notices any more.
        const auto feature = std::move(m_features.back());
        m_features.pop_back();
    }
    delete m_panes;
}

void CMainFrame::ShowAtStart() {
    setGeometry(screen()->availableGeometry());
    showMaximized();
    // Being shown does not give a window the keyboard: without a window manager nobody does,
    // and keys would reach no window until the user clicked one.
    activateWindow();
    GetMapView()->setFocus();
    connect(windowHandle(), &QWindow::screenChanged, this, &CMainFrame::EnsureMinSize);
    EnsureMinSize();
}

CKestDoc& CMainFrame::GetActiveDocument() const { return m_app.GetDocument(); }

void CMainFrame::SelectTool(KestMapTool tool) {
    m_currentTool = tool;
    GetMapView()->OnToolChanged();
    if (tool == KestMapTool::kNotes && !IsSidePaneShown()) ShowNotesView();
    Notify(&CFrameFeature::OnToolSelected);
}

void CMainFrame::RefreshCoordinateDisplays() {
    UpdateCoordinatePanes();
    GetMapView()->Invalidate();
    Notify(&CFrameFeature::OnCoordinateFormatChanged);
}

void CMainFrame::EnsureMinSize() {
    const auto heightOf = [](const QWidget& bar) {
        return bar.isHidden() || bar.isWindow() ? 0 : bar.sizeHint().height();
    };
    const QSize panes =
        m_panes->GetLayout().GetMinFrameSize({.toolBarHeight = heightOf(*m_toolBar),
                                              .statusBarHeight = heightOf(GetStatusBar()),
                                              .printSheet = m_panes->GetPrintSheet() != nullptr});
    // The panes' minimums can add up to more than a small screen holds, or one at 200 %; the
    // window still has to fit, or its status bar and the side pane's lower part are lost.
    setMinimumSize(BoundedByScreen(panes));
}

void CMainFrame::DetectZephraReceiver() {
    m_bZephraReceiver = ReceiverIsZephra();
    m_commands.Action(kIdZephraImportExport)->setVisible(m_bZephraReceiver);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (isHidden()) return event->accept();  // The user has answered already.
    if (!std::ranges::all_of(m_features, &CFrameFeature::CanClose)) return event->ignore();
    Notify(&CFrameFeature::OnClosing);

    if (CloseDocumentFrame(GetActiveDocument(), *event)) {
        // The map collection's window may still be open.
        QMetaObject::invokeMethod(this, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave && watched->isWidgetType() &&
        isAncestorOf(static_cast<QWidget*>(watched)))
        DropStaleStatusMessage();
    return false;
}

/// A hint is about what lies under the mouse, and goes when the mouse leaves that.
void CMainFrame::DropStaleStatusMessage() {
    const bool working =
        GetStatusBar().IsProgressActive() || IsBackgroundWorkHeld() || IsPromptOpen();
    if (!working && !IsRouteSummary(GetStatusMessage())) SetStatusMessage({}, false);
}

}  // namespace kest
