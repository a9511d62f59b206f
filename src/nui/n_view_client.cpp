#include "nui/n_view_client.h"

#include <utility>

#include "nui/n_canvas.h"
#include "nui/x_rect_qt.h"
#include "nui/x_view.h"

namespace kest {
namespace {

NViewClient* g_captureOwner = nullptr;

}  // namespace

NViewClient::~NViewClient() {
    KillTimer();
    if (g_captureOwner == this) ReleaseCapture();
    if (m_view.GetHandler() == this) m_view.SetHandler(nullptr);
}

void NViewClient::Invalidate() { m_view.update(); }

void NViewClient::InvalidateRect(const XRect& rect) { m_view.update(ToQRect(rect)); }

void NViewClient::RedrawWindow(const XRect& rect) { m_view.repaint(ToQRect(rect)); }

XRect NViewClient::GetClientRect() const { return ToXRect(m_view.rect()); }

XRect NViewClient::GetWindowRect() const { return ToXRect({ClientToScreen({}), m_view.size()}); }

QPoint NViewClient::ClientToScreen(QPoint point) const { return m_view.mapToGlobal(point); }

NViewClient* NViewClient::SetCapture() {
    m_view.grabMouse();
    return std::exchange(g_captureOwner, this);
}

void NViewClient::ReleaseCapture() {
    if (g_captureOwner == this) g_captureOwner = nullptr;
    m_view.releaseMouse();
}

NViewClient* NViewClient::GetCaptureOwner() { return g_captureOwner; }

int NViewClient::SetTimer(int milliseconds) { return m_view.SetTimerFor(this, milliseconds); }

void NViewClient::KillTimer() { m_view.KillTimerFor(this); }

std::unique_ptr<NCanvas> NViewClient::CreateCanvas() const {
    return std::make_unique<NCanvas>(nullptr, m_view.width(), m_view.height());
}

}  // namespace kest
