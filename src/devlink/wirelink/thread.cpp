/*
 * Runs one loop at a time on its own thread and ends it through m_stop, which the loop notices in
 * WaitFor; m_mutex guards the thread handle and the running and suspended flags.
 */
#include "devlink/wirelink/thread.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace kest::wirelink {

bool hlvCThread::Launch(std::function<void()> loop) {
    const std::lock_guard lock(m_mutex);
    if (m_running) return true;
    if (m_thread.joinable()) m_thread.detach();  // Its loop has ended.
    m_stop.Reset();
    SetPriority(1);
    try {
        m_thread = std::thread([this, loop = std::move(loop)] {
            loop();
            // Launch holds the mutex until it has set m_running, so even a loop that ends at once
            // clears the flag after that.
            const std::lock_guard ending(m_mutex);
            m_running = false;
        });
    } catch (const std::system_error&) {
        return false;
    }
    return m_running = true;
}

void hlvCThread::Terminate() {
    std::unique_lock lock(m_mutex);
    m_stop.Raise();
    m_resumed.notify_all();
    // Taken out under the lock but joined without it, since the loop needs the mutex in WaitFor
    // and once more when it ends.
    std::thread thread = std::move(m_thread);
    lock.unlock();
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else if (thread.joinable())
        thread.join();
}

void hlvCThread::SetSuspended(bool suspended) {
    const std::lock_guard lock(m_mutex);
    m_suspended = suspended;
    m_resumed.notify_all();
}

bool hlvCThread::IsActive() const {
    const std::lock_guard lock(m_mutex);
    return m_running && !m_suspended;
}

void hlvCThread::SetPriority(double priority) {
    constexpr int kHighest = static_cast<int>(ThreadPriority::TimeCritical);
    // The fraction is cut off: 0.5 * 6 gives 3, Normal, and 0.9 * 6 = 5.4 gives 5, Highest.
    m_priority =
        static_cast<ThreadPriority>(static_cast<int>(std::clamp(priority, 0.0, 1.0) * kHighest));
}

int hlvCThread::WaitFor(int fd, short events) {
    const int reported = m_stop.Wait(fd, events);
    std::unique_lock lock(m_mutex);
    // A stop also frees a suspended loop, or Terminate would wait for it forever.
    m_resumed.wait(lock, [&] { return !m_suspended || m_stop.IsRaised(); });
    return m_stop.IsRaised() ? 0 : reported;
}

}  // namespace kest::wirelink
