#include "views/canvas/parallel_for.h"

#include <QSemaphore>
#include <QThreadPool>
#include <atomic>

namespace kest {

void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    const auto takeWork = [&] {
        for (size_t index = next++; index < count; index = next++) work(index);
    };
    QSemaphore finished;
    const auto assist = [&] {
        takeWork();
        finished.release();
    };

    QThreadPool& pool = *QThreadPool::globalInstance();
    const int wanted = static_cast<int>(std::min<size_t>(count, pool.maxThreadCount())) - 1;
    int started = 0;
    while (started < wanted && pool.tryStart(assist)) ++started;
    takeWork();
    finished.acquire(started);
}

}  // namespace kest
