#include "support/settable_clock.h"

#include <algorithm>
#include <thread>

namespace kest::test {

SettableClock::SettableClock() {
    SetWallTime({2007, 6, 15, 12});
    m_previous = SetClock(this);
}

SettableClock::~SettableClock() { SetClock(m_previous); }

void SettableClock::Advance(Milliseconds duration) { m_elapsed += duration.count(); }

void SettableClock::SetWallTime(const CalendarTime& utc) {
    m_wallStart = FileTimeFromCalendar(utc).value().Ticks() - ElapsedTicks();
}

Milliseconds SettableClock::Monotonic() { return m_start + Elapsed(); }

FileTime SettableClock::WallTime() { return FileTime::FromTicks(m_wallStart + ElapsedTicks()); }

void SettableClock::Sleep(Milliseconds duration) {
    Advance(duration);
    std::this_thread::yield();
}

Milliseconds SettableClock::WaitSlice(Milliseconds remaining) {
    Advance(std::min(remaining, m_waitStep.load()));
    return std::min(remaining, Milliseconds(1));
}

Milliseconds SettableClock::TimerSlice(Milliseconds remaining) {
    return std::min(remaining, Milliseconds(1));
}

uint64_t SettableClock::ElapsedTicks() const {
    return static_cast<uint64_t>(m_elapsed) * (FileTime::kTicksPerSecond / 1000);
}

}  // namespace kest::test
