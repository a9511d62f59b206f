#pragma once

// Timers of Qt's event loop on the replaceable clock (platform/base/clock.h).

#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

#include "platform/base/clock.h"

namespace kest {

/// Calls its action once `interval` has passed on the replaceable clock, and again after each
/// further interval unless it is single-shot. Under the system's clock that is one Qt timer of the
/// interval; under a test's it looks again after each slice that the clock grants, so that a test
/// that moves its clock sees the timer fire at the event loop's next turns.
class CClockTimer final : public QObject {
public:
    explicit CClockTimer(QObject* parent = nullptr);

    void SetInterval(Milliseconds interval) { m_interval = interval; }
    Milliseconds Interval() const { return m_interval; }
    void SetSingleShot(bool singleShot) { m_singleShot = singleShot; }
    /// Also while the action runs.
    void OnTimeout(std::function<void()> action) { m_action = std::move(action); }

    /// Starts it afresh, also if it runs.
    void Start();
    void Start(Milliseconds interval) {
        SetInterval(interval);
        Start();
    }
    void Stop();
    bool IsActive() const { return m_active; }

    /// Calls `action` once, after `delay`, unless `context` is deleted first; a null `context`
    /// never is.
    static void SingleShot(Milliseconds delay, QObject* context, std::function<void()> action);

private:
    void Arm();
    void Look();

    QTimer m_slice;
    Milliseconds m_interval{0};
    Deadline m_due = Deadline::Never();
    bool m_singleShot = false;
    bool m_active = false;
    std::function<void()> m_action;
};

}  // namespace kest
