#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "devlink/wirelink/wake_signal.h"

namespace kest::wirelink {

enum class ThreadPriority { Idle, Lowest, BelowNormal, Normal, AboveNormal, Highest, TimeCritical };

/// A thread that is stopped by asking, never killed: its loop waits through WaitFor().
///
/// The loop must keep alive whatever owns this object, because a thread that terminates itself is
/// not waited for.
class hlvCThread {
public:
    hlvCThread() = default;
    ~hlvCThread() { Terminate(); }

    /// Starts `loop` at the highest priority, unless a loop is running. False when that fails.
    bool Launch(std::function<void()> loop);
    /// Asks the loop to end and, on any other thread, waits until it has.
    void Terminate();
    /// A suspended loop stays in its next WaitFor().
    void Suspend() { SetSuspended(true); }
    void Resume() { SetSuspended(false); }

    bool IsActive() const;
    bool IsStopped() const { return !IsActive(); }

    /// From 0 to 1. Only remembered: raising a priority needs privileges that we do not have.
    void SetPriority(double priority);
    ThreadPriority GetPriority() const { return m_priority; }

    /// For the loop: what `poll` reports for `fd`, or 0 when it is time to end.
    int WaitFor(int fd, short events);
    const WakeSignal& StopSignal() const { return m_stop; }

private:
    void SetSuspended(bool suspended);

    mutable std::mutex m_mutex;
    std::condition_variable m_resumed;
    std::thread m_thread;
    WakeSignal m_stop;
    bool m_running = false;
    bool m_suspended = false;
    std::atomic<ThreadPriority> m_priority = ThreadPriority::Normal;
};

}  // namespace kest::wirelink
