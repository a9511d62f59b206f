#include "views/canvas/pool_jobs.h"

#include <QThreadPool>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace kest {

/// What the jobs share with their owner. A job that the pool starts after the owner has gone
/// finds its index dropped, and touches nothing else.
struct CPoolJobs::Shared {
    Shared(size_t count, std::function<void(size_t)> work)
        : work(std::move(work)), states(count, State::kQueued) {}

    void Run(size_t index) {
        {
            const std::lock_guard lock(mutex);
            if (states[index] != State::kQueued) return;
            states[index] = State::kRunning;
        }
        work(index);
        const std::lock_guard lock(mutex);
        states[index] = State::kDone;
        changed.notify_all();
    }

    /// Returns once `index` is done or dropped, dropping it first when `drop` and it has not
    /// begun.
    bool Finish(size_t index, bool drop) {
        std::unique_lock lock(mutex);
        if (drop && states[index] == State::kQueued) states[index] = State::kDropped;
        changed.wait(lock, [&] {
            return states[index] == State::kDone || states[index] == State::kDropped;
        });
        return states[index] == State::kDone;
    }

    const std::function<void(size_t)> work;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<State> states;
};

CPoolJobs::CPoolJobs(size_t count, std::function<void(size_t)> work, int priority)
    : m_shared(std::make_shared<Shared>(count, std::move(work))) {
    QThreadPool& pool = *QThreadPool::globalInstance();
    for (size_t index = 0; index < count; ++index)
        pool.start([shared = m_shared, index] { shared->Run(index); }, priority);
}

CPoolJobs::~CPoolJobs() { Cancel(); }

size_t CPoolJobs::Count() const { return m_shared->states.size(); }

bool CPoolJobs::Wait(size_t index) { return m_shared->Finish(index, false); }

bool CPoolJobs::Drop(size_t index) { return m_shared->Finish(index, true); }

void CPoolJobs::Cancel() {
    for (size_t index = 0; index < Count(); ++index) Drop(index);
}

CPoolJobs::State CPoolJobs::GetState(size_t index) const {
    const std::lock_guard lock(m_shared->mutex);
    return m_shared->states[index];
}

}  // namespace kest
