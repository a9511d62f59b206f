/*
 * Keeps the message, cursor position and elevation of a top-level window and shows them in its
 * status bar. The setters store a value and then either just fill the panes or also repaint them
 * at once. Help texts for menus and buttons pass over the stored message without changing it.
 */
#include "views/frame/kest_frame_wnd.h"

#include <QScreen>
#include <QStatusTipEvent>

#include "document/position_text.h"
#include "views/map_view.h"

namespace kest {
namespace {

constexpr char kKeepMessage[] = "X";
/// Anything from here down is unknown, or the bottom of the sea.
constexpr int kUnknownElevation = -999;

}  // namespace

CKestFrameWnd::CKestFrameWnd(QWidget* parent)
    : QMainWindow(parent), m_statusBar(new CKestStatusBar(*this)) {
    setStatusBar(m_statusBar);
    setContextMenuPolicy(Qt::NoContextMenu);
    FillMessagePane();
    FillPositionPanes();
}

void CKestFrameWnd::SetStatusMessage(const QString& message, bool refresh) {
    if (message == m_statusMessage) return;
    m_statusMessage = message;
    refresh ? UpdateCoordinatePanes() : FillMessagePane();
}

void CKestFrameWnd::SetCursorPosition(CGeoPoint point, bool refresh) {
    m_cursorPosition = point;
    // Without a map view the last elevation stays.
    if (const CMapView* view = GetMapView()) m_elevationFeet = view->GetElevation(point);
    refresh ? UpdateCoordinatePanes() : FillPositionPanes();
}

void CKestFrameWnd::UpdateCoordinatePanes() {
    FillMessagePane();
    FillPositionPanes();
    // Stays in force during the repaint, which is done before the function returns.
    const CMapView::ComposingOnly composing;
    m_statusBar->repaint();
}

void CKestFrameWnd::FillMessagePane() {
    if (m_statusMessage != kKeepMessage)
        m_statusBar->SetPaneText(CKestStatusBar::kMessagePane, m_statusMessage);
}

void CKestFrameWnd::FillPositionPanes() {
    PositionText text(m_cursorPosition.value_or(CGeoPoint()));
    // Until a first position is set, the UTM panes show zone 10S with zeros instead of converting
    // a default point.
    if (IsUtmDisplayed() && !m_cursorPosition) {
        text.zone = FormatUtmZone(10, 'S');
        text.first = FormatUtmEasting(0);
        text.second = FormatUtmNorthing(0);
    }
    m_statusBar->SetPaneText(CKestStatusBar::kFirstCoordinatePane,
                             IsUtmDisplayed() ? text.zone + ' ' + text.first : text.first);
    m_statusBar->SetPaneText(CKestStatusBar::kSecondCoordinatePane, text.second);
    m_statusBar->SetPaneText(CKestStatusBar::kElevationPane, FormatElevation());
}

QString CKestFrameWnd::FormatElevation() const {
    // -999 itself gives "NA", -998 is still formatted.
    const QString text =
        m_elevationFeet > kUnknownElevation ? FormatUserElevation(m_elevationFeet) : QString();
    return text.isEmpty() ? "NA" : text;
}

QSize CKestFrameWnd::BoundedByScreen(QSize size) const {
    // The frame's geometry includes the borders and size() does not. With borders of 16 by 39, a
    // free area of 1920 by 1040 leaves 1904 by 1001.
    const QSize frame = frameGeometry().size() - this->size();
    return size.boundedTo(screen()->availableGeometry().size() - frame);
}

bool CKestFrameWnd::event(QEvent* event) {
    if (event->type() != QEvent::StatusTip) return QMainWindow::event(event);

    // The help for a menu item or a button covers the stored message only while it lasts.
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    // Qt sends an empty tip when the help ends. The base class would show tips with showMessage,
    // which covers the panes, so the event stops here.
    tip.isEmpty() ? FillMessagePane() : m_statusBar->SetPaneText(CKestStatusBar::kMessagePane, tip);
    return true;
}

}  // namespace kest
