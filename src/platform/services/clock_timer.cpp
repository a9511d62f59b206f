#include "platform/services/clock_timer.h"

#include <algorithm>
#include <utility>

namespace kest {

CClockTimer::CClockTimer(QObject* parent) : QObject(parent), m_slice(this) {
    // A coarse timer may come early, which would cost a second slice for the last few
    // milliseconds.
    m_slice.setTimerType(Qt::PreciseTimer);
    m_slice.setSingleShot(true);
    m_slice.callOnTimeout(this, [this] { Look(); });
}

void CClockTimer::Start() {
    m_active = true;
    m_due = Deadline(m_interval);
    Arm();
}

void CClockTimer::Stop() {
    m_active = false;
    m_slice.stop();
}

void CClockTimer::Arm() {
    // An hour at most, so that the count of milliseconds fits an int.
    m_slice.start(
        std::min(GetClock().TimerSlice(m_due.Remaining()), Milliseconds(std::chrono::hours(1))));
}

void CClockTimer::Look() {
    if (!m_active) return;
    if (!m_due.Expired()) return Arm();
    if (m_singleShot) {
        m_active = false;
    } else {
        m_due = Deadline(m_interval);
        Arm();
    }
    // A copy, as the action may give the timer another one or delete it.
    const std::function<void()> action = m_action;
    if (action) action();
}

void CClockTimer::SingleShot(Milliseconds delay, QObject* context, std::function<void()> action) {
    auto* timer = new CClockTimer(context);
    timer->SetSingleShot(true);
    timer->OnTimeout([timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->Start(delay);
}

}  // namespace kest
