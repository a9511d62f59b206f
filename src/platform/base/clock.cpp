/*
 * Supplies time from the system or from an installed replacement, and builds time limits on it. A
 * Deadline stores only its end and asks the current clock again at each check, so blocking waits
 * run in slices and recheck between them.
 */
#include "platform/base/clock.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

namespace kest {
namespace {

// One hour is 3,600,000 ms, which fits the int that poll takes.
constexpr Milliseconds kLongestSlice = std::chrono::hours(1);

class SystemClock final : public Clock {
public:
    Milliseconds Monotonic() override {
        return std::chrono::duration_cast<Milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }

    FileTime WallTime() override {
        using Ticks = std::chrono::duration<uint64_t, std::ratio<1, FileTime::kTicksPerSecond>>;
        const auto sinceUnixEpoch =
            std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
        return FileTime::FromTicks(FileTimeFromUnix(0).Ticks() + sinceUnixEpoch.count());
    }

    void Sleep(Milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

constinit SystemClock systemClock;
// Atomic because any thread may read it while another installs a clock.
std::atomic<Clock*> replacement = nullptr;

}  // namespace

Clock& GetClock() {
    Clock* clock = replacement;
    return clock ? *clock : systemClock;
}

Clock* SetClock(Clock* clock) { return replacement.exchange(clock); }

Deadline::Deadline(Milliseconds limit) {
    const Milliseconds now = MonotonicNow();
    // Capping the limit avoids overflow: with Milliseconds::max() the end becomes exactly that
    // maximum.
    m_end = now + std::min(limit, Milliseconds::max() - now);
}

Milliseconds Deadline::Remaining() const {
    return std::max(m_end - MonotonicNow(), Milliseconds::zero());
}

Milliseconds Deadline::NextSlice() const {
    return std::min(GetClock().WaitSlice(Remaining()), kLongestSlice);
}

void Deadline::Nap(Milliseconds most) const {
    // Sleeps in real time, not through Clock::Sleep.
    std::this_thread::sleep_for(std::min(NextSlice(), most));
}

int Deadline::Poll(int fd, short events) const {
    do {
        pollfd request{fd, events, 0};
        // With no time left the slice is zero, so poll checks once without blocking.
        const int count = ::poll(&request, 1, static_cast<int>(NextSlice().count()));
        if (count > 0) return request.revents;
        // An interrupting signal is no failure; the loop goes on with the time that remains.
        if (count < 0 && errno != EINTR) return POLLERR;
    } while (!Expired());
    return 0;
}

}  // namespace kest
