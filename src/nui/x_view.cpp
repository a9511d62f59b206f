#include "nui/x_view.h"

#include <functional>
#include <limits>
#include <utility>

#include <QKeyEvent>
#include <QPainter>

#include "nui/n_view_client.h"

namespace kest {
namespace {

int ArrowCode(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Up:
        return NViewClient::kKeyUp;
    case Qt::Key_Down:
        return NViewClient::kKeyDown;
    case Qt::Key_Left:
        return NViewClient::kKeyLeft;
    case Qt::Key_Right:
        return NViewClient::kKeyRight;
    default:
        return 0;
    }
}

int ModifierFlags(const QInputEvent& event) {
    return (event.modifiers() & Qt::ShiftModifier ? NViewClient::kShift : 0) |
           (event.modifiers() & Qt::ControlModifier ? NViewClient::kControl : 0);
}

}  // namespace

XView::XView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

int XView::SetTimerFor(const NViewClient* client, int milliseconds) {
    KillTimerFor(client);
    m_lastTimerId = m_lastTimerId % std::numeric_limits<int>::max() + 1;
    const int id = m_lastTimerId;
    auto timer = std::make_unique<CClockTimer>(this);
    timer->OnTimeout([this, id] {
        if (m_handler) m_handler->OnTimer(id);
    });
    timer->Start(Milliseconds(milliseconds));
    m_timers[client] = {id, std::move(timer)};
    return id;
}

void XView::KillTimerFor(const NViewClient* client) { m_timers.erase(client); }

void XView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    OnDraw(painter);
}

int XView::FlagsOf(const QInputEvent& event) const { return ModifierFlags(event) | m_buttonFlags; }

void XView::TrackMouse(const QMouseEvent& event) {
    if (!m_handler || m_lastPosition == event.pos()) return;
    m_lastPosition = event.pos();
    m_handler->OnMouseMove(event.pos().x(), event.pos().y(), FlagsOf(event));
}

void XView::ForwardButton(const QMouseEvent& event, bool down) {
    const bool left = event.button() == Qt::LeftButton;
    if (!left && event.button() != Qt::RightButton) return;
    // A tap on a touch screen comes without a move to its position.
    TrackMouse(event);
    if (!m_handler) return;

    const int button = left ? NViewClient::kLeftButton : NViewClient::kRightButton;
    m_buttonFlags = down ? m_buttonFlags | button : m_buttonFlags & ~button;
    const auto notify = left ? (down ? &NViewClient::OnLButtonDown : &NViewClient::OnLButtonUp)
                             : (down ? &NViewClient::OnRButtonDown : &NViewClient::OnRButtonUp);
    std::invoke(notify, m_handler, event.pos().x(), event.pos().y(), ModifierFlags(event) | button);
}

void XView::mousePressEvent(QMouseEvent* event) { ForwardButton(*event, true); }

void XView::mouseReleaseEvent(QMouseEvent* event) { ForwardButton(*event, false); }

void XView::mouseMoveEvent(QMouseEvent* event) { TrackMouse(*event); }

void XView::leaveEvent(QEvent*) {
    m_lastPosition.reset();
    if (m_handler) m_handler->OnMouseLeave();
}

void XView::hideEvent(QHideEvent*) {
    m_buttonFlags = 0;
    if (m_handler) m_handler->OnCancelInput();
}

void XView::keyPressEvent(QKeyEvent* event) {
    int code = ArrowCode(*event);
    if (code == 0 && !event->text().isEmpty()) {
        const char16_t character = event->text().front().unicode();
        code = m_lastCharacter = character >= ' ' && character <= '~' ? character : 0;
    }
    if (!m_handler || code == 0) return QWidget::keyPressEvent(event);
    m_handler->OnKeyDown(code, FlagsOf(*event));
}

void XView::keyReleaseEvent(QKeyEvent* event) {
    const bool isModifier = event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control;
    if (!m_handler || isModifier || event->isAutoRepeat()) return;
    const int arrow = ArrowCode(*event);
    m_handler->OnKeyUp(arrow != 0 ? arrow : m_lastCharacter, FlagsOf(*event));
}

void XView::resizeEvent(QResizeEvent*) {
    if (m_handler) m_handler->OnSize(width(), height());
}

}  // namespace kest
