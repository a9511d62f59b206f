#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <optional>

#include "platform/services/clock_timer.h"

class QInputEvent;

namespace kest {

class NViewClient;

/// A widget that hands its mouse, key, size and timer events to one handler.
class XView : public QWidget {
public:
    explicit XView(QWidget* parent = nullptr);

    /// The handler stays the caller's. Without one, input is ignored.
    void SetHandler(NViewClient* handler) { m_handler = handler; }
    NViewClient* GetHandler() const { return m_handler; }

    /// Starts a repeating timer, on the replaceable clock, in place of the client's previous one.
    /// Returns the id that the handler's OnTimer will get, never 0.
    int SetTimerFor(const NViewClient* client, int milliseconds);
    void KillTimerFor(const NViewClient* client);

protected:
    virtual void OnDraw(QPainter&) {}

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int FlagsOf(const QInputEvent& event) const;
    void TrackMouse(const QMouseEvent& event);
    void ForwardButton(const QMouseEvent& event, bool down);

    NViewClient* m_handler = nullptr;
    int m_buttonFlags = 0;
    std::optional<QPoint> m_lastPosition;
    int m_lastCharacter = 0;
    struct ClientTimer {
        int id;
        std::unique_ptr<CClockTimer> timer;
    };
    std::map<const NViewClient*, ClientTimer> m_timers;
    int m_lastTimerId = 0;
};

}  // namespace kest
