/*
 * Shows messages, progress, position and elevation, and an icon with a tip for update notices.
 * Messages go through the frame, which stores them and fills the pane from there. Mouse moves and
 * clicks are traced to the pane under them, which decides the help text and the action. A tip that
 * opens by itself starts a timer, and until that stops, mouse moves leave the tip alone.
 */
#include "views/frame/kest_status_bar.h"

#include <algorithm>

#include <QLabel>
#include <QLayout>
#include <QMouseEvent>

#include "core/text_constants.h"
#include "document/position_text.h"
#include "nui/icons.h"
#include "platform/ui/controls.h"
#include "prefs/kest_prefs.h"
#include "views/frame/kest_frame_wnd.h"
#include "views/frame/message_pane.h"
#include "views/frame/notice_tip.h"

namespace kest {
namespace {

constexpr std::chrono::seconds kNoticeDuration{10};
constexpr int kNoticeIconSize = 16;
constexpr int kPanePadding = 16;

bool IsCoordinatePane(CKestStatusBar::Pane pane) {
    return pane == CKestStatusBar::kFirstCoordinatePane ||
           pane == CKestStatusBar::kSecondCoordinatePane;
}

}  // namespace

CKestStatusBar::CKestStatusBar(CKestFrameWnd& frame)
    : QStatusBar(&frame),
      m_frame(frame),
      m_message(WithId(kMessagePane, new CMessagePane)),
      m_noticeTip(new CNoticeTip(this, [this] { OnNoticeClicked(); })) {
    // The bar and its panes track the mouse, so that help appears without a button being pressed.
    setMouseTracking(true);
    setSizeGripEnabled(false);
    m_message->setMouseTracking(true);
    addWidget(m_message, 1);

    QLabel* notice = AddPane(kNoticePane, "xx");
    notice->setPixmap(LoadIcon("updateNotice").pixmap(kNoticeIconSize));
    notice->hide();
    AddPane(kFirstCoordinatePane, "58W 999999mE");
    AddPane(kSecondCoordinatePane, "144* 44.444\" W");
    AddPane(kElevationPane, "44,444 ft.");

    m_noticeTimer.OnTimeout([this] { HideNoticeTip(); });
}

// The width is fixed from a sample text, so the panes keep their places when their contents
// change.
QLabel* CKestStatusBar::AddPane(Pane pane, const QString& widestText) {
    auto* label = WithId(pane, new QLabel);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMouseTracking(true);
    label->setFixedWidth(fontMetrics().horizontalAdvance(widestText) + kPanePadding);
    addPermanentWidget(label);
    return label;
}

QLabel& CKestStatusBar::GetPane(Pane pane) const { return *FindControl<QLabel>(*this, pane); }

QString CKestStatusBar::GetPaneText(Pane pane) const { return GetPane(pane).text(); }

void CKestStatusBar::SetPaneText(Pane pane, const QString& text) { GetPane(pane).setText(text); }

void CKestStatusBar::BeginProgress(const QString& message, int count) {
    m_frame.SetStatusMessage(message);
    // The extra step is used up at once, so the bar does not start out empty: a count of 4 begins
    // at 1 of 5, and four single steps reach 5 of 5. The clamp turns a negative count into 0 and
    // leaves room for adding 1.
    m_stepCount = std::clamp(count, 0, INT32_MAX - 1) + 1;
    m_position = 0;
    StepProgress();
}

void CKestStatusBar::StepProgress(int steps) {
    // Limits the step to what is left, so the position neither passes the end nor overflows: at 3
    // of 5, a step of 10 adds 2. When no progress is under way, nothing is added.
    m_position += std::min(steps, m_stepCount - m_position);
    m_message->SetProgress(m_position, m_stepCount);
}

void CKestStatusBar::EndProgress(const QString& message) {
    // Fills the bar before it is cleared.
    StepProgress(m_stepCount);
    m_position = m_stepCount = 0;
    m_message->SetProgress(0, 0);
    m_frame.SetStatusMessage(message);
}

void CKestStatusBar::ShowUpdateError(const QString& text) {
    ShowNotice(text, "Automatic Update Error", QStyle::SP_MessageBoxWarning, true);
}

void CKestStatusBar::ShowUpdateAvailable(const QString& version) {
    ShowNotice(
        "KEST! " + version + " is now available as a free download. Click here to learn more.",
        "KEST! " + version + " is now available!", QStyle::SP_MessageBoxInformation, true);
}

void CKestStatusBar::ShowDownloadProgress(const QString& version, int percent) {
    // An open tip is left as it is, so the progress does not replace a notice that is being read.
    if (m_noticeTip->isVisible()) return;
    ShowNotice(QString("Download %1% complete").arg(percent), "Downloading KEST! " + version,
               QStyle::SP_MessageBoxInformation, false);
}

void CKestStatusBar::ShowUpdateReady(const QString& version) {
    QString text = "KEST! " + version + " is ready for installation.";
    // Setting 1 offers to install and 0 to learn more; other values add no sentence.
    if (Prefs().AppUpdateSettings == 1) text += " Click here to install.";
    if (Prefs().AppUpdateSettings == 0) text += " Click here to learn more.";
    ShowNotice(text, "Upgrade ready for installation", QStyle::SP_MessageBoxInformation, true);
}

void CKestStatusBar::ClearNotice() {
    HideNoticeTip();
    m_noticeTip->SetNotice({}, {}, QStyle::SP_MessageBoxInformation);
    GetPane(kNoticePane).hide();
}

void CKestStatusBar::ShowNotice(const QString& text, const QString& title,
                                QStyle::StandardPixmap icon, bool atOnce) {
    GetPane(kNoticePane).show();
    // The icon may have been hidden until now. The layout must place it before the tip is
    // positioned above it.
    layout()->activate();
    m_noticeTip->SetNotice(text, title, icon);
    // Otherwise the tip waits until the mouse is over the icon.
    if (!atOnce) return;
    m_noticeTip->ShowAbove(GetPane(kNoticePane));
    m_noticeTimer.Start(kNoticeDuration);
}

void CKestStatusBar::HideNoticeTip() {
    m_noticeTimer.Stop();
    m_noticeTip->hide();
}

void CKestStatusBar::OnNoticeClicked() {
    HideNoticeTip();
    if (m_onNoticeClicked) m_onNoticeClicked();
}

// A pane's object name holds its number. A point that hits no pane counts as the message pane.
CKestStatusBar::Pane CKestStatusBar::PaneAt(QPoint point) const {
    const QWidget* label = childAt(point);
    return label ? static_cast<Pane>(label->objectName().toInt()) : kMessagePane;
}

QString CKestStatusBar::DescribeCoordinatePane(Pane pane) const {
    const bool first = pane == kFirstCoordinatePane;
    QString text = GetDisplayDatum() == Datum::kNad83 ? "NAD83 / WGS84 " : "NAD27 ";
    if (IsUtmDisplayed()) {
        text += first ? "zone and easting in meters. " : "northing in meters. ";
    } else {
        text += first ? "latitude. " : "longitude. ";
    }
    // Only in the main window does a click on a coordinate pane do something, so only there is the
    // hint added.
    if (IsMainWindowBar()) text += hint::kCoordinatePane;
    return text;
}

void CKestStatusBar::ShowMouseHelp(Pane pane) {
    // A window in the background keeps its message when the mouse passes over it.
    if (!isActiveWindow()) return;
    if (IsCoordinatePane(pane)) {
        m_frame.SetStatusMessage(DescribeCoordinatePane(pane));
    } else if (pane == kElevationPane) {
        m_frame.SetStatusMessage("NGVD29 elevation above mean sea level");
    } else if (IsMainWindowBar()) {
        m_frame.SetStatusMessage("This status bar provides help while using KEST!'s tools");
    } else {
        m_frame.ResetStatusMessage();
    }
}

void CKestStatusBar::mouseMoveEvent(QMouseEvent* event) {
    const Pane pane = PaneAt(event->pos());
    ShowMouseHelp(pane);
    // A tip that opened by itself stays until its time is up or the user clicks.
    if (m_noticeTimer.IsActive()) return;
    pane == kNoticePane ? m_noticeTip->ShowAbove(GetPane(kNoticePane)) : m_noticeTip->hide();
}

void CKestStatusBar::leaveEvent(QEvent*) {
    if (!m_noticeTimer.IsActive()) m_noticeTip->hide();
}

void CKestStatusBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Pane pane = PaneAt(event->pos());
    // Also stops the timer, so that later mouse moves control the tip again.
    HideNoticeTip();
    ShowMouseHelp(pane);
    if (IsCoordinatePane(pane) && IsMainWindowBar()) m_onEnterCoordinate();
    if (pane == kNoticePane) OnNoticeClicked();
}

void CKestStatusBar::contextMenuEvent(QContextMenuEvent* event) {
    if (m_onContextMenu) m_onContextMenu(event->globalPos());
}

}  // namespace kest
