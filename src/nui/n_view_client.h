#pragma once

#include <QPoint>
#include <memory>

#include "core/x_rect.h"

namespace kest {

class NCanvas;
class XView;

/// Receives the input of an XView, which must outlive it. Positions are in the view's pixels.
class NViewClient {
public:
    enum InputFlags { kShift = 0x01, kControl = 0x02, kLeftButton = 0x10, kRightButton = 0x20 };
    /// The other key codes are the printable ASCII characters.
    enum KeyCode { kKeyUp = 1, kKeyDown, kKeyLeft, kKeyRight };

    explicit NViewClient(XView& view) : m_view(view) {}
    NViewClient(const NViewClient&) = delete;
    NViewClient& operator=(const NViewClient&) = delete;
    virtual ~NViewClient();

    virtual void OnKeyDown(int /*code*/, int /*flags*/) {}
    virtual void OnKeyUp(int /*code*/, int /*flags*/) {}
    /// In these four, `flags` names just the button concerned.
    virtual void OnLButtonDown(int /*x*/, int /*y*/, int /*flags*/) {}
    virtual void OnLButtonUp(int /*x*/, int /*y*/, int /*flags*/) {}
    virtual void OnRButtonDown(int /*x*/, int /*y*/, int /*flags*/) {}
    virtual void OnRButtonUp(int /*x*/, int /*y*/, int /*flags*/) {}
    virtual void OnMouseMove(int /*x*/, int /*y*/, int /*flags*/) {}
    virtual void OnMouseLeave() {}
    /// The view was hidden, so a button that is held will not be seen to go up.
    virtual void OnCancelInput() {}
    virtual void OnSize(int /*width*/, int /*height*/) {}
    virtual void OnTimer(int /*timerId*/) {}

    XView& GetView() const { return m_view; }
    void Invalidate();
    void InvalidateRect(const XRect& rect);
    /// Paints at once.
    void RedrawWindow(const XRect& rect);
    XRect GetClientRect() const;
    /// On the screen.
    XRect GetWindowRect() const;
    QPoint ClientToScreen(QPoint point) const;

    /// Sends all mouse input to the view, and returns the previous owner in this process.
    NViewClient* SetCapture();
    void ReleaseCapture();
    static NViewClient* GetCaptureOwner();

    /// As XView::SetTimerFor and KillTimerFor.
    int SetTimer(int milliseconds);
    void KillTimer();

    /// A canvas of the view's size for measuring text; drawing needs the painter of a paint.
    std::unique_ptr<NCanvas> CreateCanvas() const;

private:
    XView& m_view;
};

}  // namespace kest
