#pragma once

#include <atomic>

#include "platform/base/clock.h"

namespace kest::test {

/// The process's clock while it lives. It starts at 2007-06-15 12:00:00 UTC and stands still,
/// except that SleepFor advances it and returns at once. No time limit passes by itself, however
/// slow the machine is.
class SettableClock final : public Clock {
public:
    SettableClock();
    ~SettableClock() override;

    void Advance(Milliseconds duration);
    /// Leaves the monotonic time alone.
    void SetWallTime(const CalendarTime& utc);

    /// From now on every wait on a Deadline moves the clock by up to `step` and really lasts a
    /// millisecond, so that a silent peer times out quickly. Zero stops the clock again.
    void RunDuringWaits(Milliseconds step = std::chrono::hours(1)) { m_waitStep = step; }

    /// How far the clock has moved since its construction.
    Milliseconds Elapsed() const { return Milliseconds(m_elapsed); }

    Milliseconds Monotonic() override;
    FileTime WallTime() override;
    void Sleep(Milliseconds duration) override;
    Milliseconds WaitSlice(Milliseconds remaining) override;
    /// A timer looks again after a millisecond, so that it fires soon after the clock is moved.
    Milliseconds TimerSlice(Milliseconds remaining) override;

private:
    uint64_t ElapsedTicks() const;

    const Milliseconds m_start = MonotonicNow();
    std::atomic<Milliseconds::rep> m_elapsed = 0;
    std::atomic<uint64_t> m_wallStart = 0;
    std::atomic<Milliseconds> m_waitStep = Milliseconds::zero();
    Clock* m_previous = nullptr;
};

}  // namespace kest::test
