#include "views/canvas/parallel_for.h"

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <memory>

namespace kest {
namespace {

/// What the caller and its helpers share. A helper that the pool starts late, when all work has
/// been taken, finds nothing to do; it holds this, but never touches the caller's work.
struct SharedWork {
    SharedWork(size_t count, const std::function<void(size_t)>& work) : count(count), work(work) {}

    void Take() {
        for (size_t index = next++; index < count; index = next++) {
            work(index);
            if (++finished == count) allFinished.release();
        }
    }

    const size_t count;
    const std::function<void(size_t)>& work;
    std::atomic<size_t> next = 0;
    std::atomic<size_t> finished = 0;
    QSemaphore allFinished;
};

}  // namespace

// The caller waits for the work to be done, not for the helpers to have run: on a busy machine a
// helper may wait long for a processor, after the caller has done all there was.
void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
    if (count == 0) return;
    const auto shared = std::make_shared<SharedWork>(count, work);
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int wanted = static_cast<int>(std::min<size_t>(count, pool.maxThreadCount())) - 1;
    for (int started = 0; started < wanted && pool.tryStart([shared] { shared->Take(); });)
        ++started;
    shared->Take();
    shared->allFinished.acquire();
}

}  // namespace kest
