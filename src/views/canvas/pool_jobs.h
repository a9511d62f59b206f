#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace kest {

/// Runs `work` once for every index below a count on the global pool, never on the thread that
/// made it, in the order of the indices as far as threads allow, while the owner goes on. The
/// owner then waits for the results it needs one by one, and may take back work that has not
/// begun. Higher priorities run first; each index is a job of its own, so a higher one overtakes
/// a long run of lower ones after a job at most. Destruction cancels what has not begun and waits
/// for what has, so `work` may use whatever outlives the object. For one owning thread.
class CPoolJobs {
public:
    /// Where an index stands.
    enum class State { kQueued, kRunning, kDone, kDropped };

    static constexpr int kForeground = 1;
    static constexpr int kBackground = 0;

    CPoolJobs(size_t count, std::function<void(size_t)> work, int priority = kForeground);
    ~CPoolJobs();
    CPoolJobs(const CPoolJobs&) = delete;
    CPoolJobs& operator=(const CPoolJobs&) = delete;

    size_t Count() const;
    /// Returns once the work of `index` has run, or has been dropped; true when it ran.
    bool Wait(size_t index);
    /// Work of `index` that has not begun never will; work that has, is waited for. True when it
    /// ran, so that its result is there.
    bool Drop(size_t index);
    /// Drops every index.
    void Cancel();
    State GetState(size_t index) const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

}  // namespace kest
