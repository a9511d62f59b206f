#pragma once

#include <chrono>
#include <cstdint>

#include "platform/base/calendar.h"

namespace kest {

using Milliseconds = std::chrono::milliseconds;

/// The process's source of time. Tests replace it; any thread may call it.
class Clock {
public:
    virtual ~Clock() = default;

    /// Time since some fixed moment. It never goes back.
    virtual Milliseconds Monotonic() = 0;
    /// The date and time, UTC.
    virtual FileTime WallTime() = 0;
    virtual void Sleep(Milliseconds duration) = 0;
    /// How long one blocking call (`poll`, a condition variable) may really wait when
    /// `remaining` is left on this clock. The caller then looks at the clock again.
    virtual Milliseconds WaitSlice(Milliseconds remaining) { return remaining; }
    /// How long a timer of an event loop may really wait when `remaining` is left on this clock,
    /// before it looks at the clock again. Unlike a blocking call it lets the clock be.
    virtual Milliseconds TimerSlice(Milliseconds remaining) { return remaining; }
};

Clock& GetClock();
/// Installs `clock`, which the caller keeps alive; null is the system's. Returns the one before.
Clock* SetClock(Clock* clock);

inline Milliseconds MonotonicNow() { return GetClock().Monotonic(); }
/// Monotonic milliseconds that wrap after 49 days; compare them by unsigned subtraction.
inline uint32_t TickCount() { return static_cast<uint32_t>(MonotonicNow().count()); }
inline FileTime FileTimeNow() { return GetClock().WallTime(); }
inline int64_t UnixTimeNow() { return UnixFromFileTime(FileTimeNow()); }
inline void SleepFor(Milliseconds duration) { GetClock().Sleep(duration); }

/// A time limit on the replaceable clock.
class Deadline {
public:
    explicit Deadline(Milliseconds limit);
    static Deadline Never() { return Deadline(Milliseconds::max()); }

    bool Expired() const { return Remaining() == Milliseconds::zero(); }
    /// Never negative.
    Milliseconds Remaining() const;

    /// Waits until `fd` reports one of the `poll` `events`, an error or a hang-up, and returns
    /// what it reported; 0 when the limit passed first. It looks at least once.
    int Poll(int fd, short events) const;

    /// Waits on a condition variable until `ready()` holds; false when the limit passed first.
    template <class Condition, class Lock, class Predicate>
    bool Wait(Condition& condition, Lock& lock, Predicate ready) const {
        while (!ready()) {
            if (Expired()) return false;
            condition.wait_for(lock, NextSlice());
        }
        return true;
    }

    /// The time-out for one blocking call of the caller's own, in a loop `while (!Expired())`.
    /// It fits an `int`.
    Milliseconds NextSlice() const;
    /// Really waits for one slice, or for `most` if that is shorter: for watching what offers
    /// nothing to block on, such as a child process's end.
    void Nap(Milliseconds most) const;

private:
    Milliseconds m_end;
};

}  // namespace kest
