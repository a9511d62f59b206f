/*
 * Checks a set of indexed jobs that run on the global thread pool. Some tests first fill the pool
 * with blockers, which makes the order of queued work predictable: nothing queued later can begin
 * until a blocker is let go. Jobs are then dropped, waited for or destroyed in that state, and the
 * results show which of them ran.
 */
#include "views/canvas/pool_jobs.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThreadPool>
#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace kest {
namespace {

/// Keeps every thread of the global pool busy until released, so that whatever is queued after it
/// waits.
class BusyPool {
public:
    // Waits until each blocker has begun. Without that, a thread might still be free and start the
    // work that a test means to hold back.
    BusyPool()
        : m_threads(QThreadPool::globalInstance()->maxThreadCount()),
          m_started(m_threads),
          m_blockers(m_threads, [this](size_t) {
              m_started.count_down();
              m_release.acquire();
          }) {
        m_started.wait();
    }
    ~BusyPool() { m_release.release(m_threads); }
    /// Frees one thread for what is queued.
    void ReleaseOne() {
        m_release.release();
        // The destructor releases one permit for each blocker still held, so the one freed here
        // must no longer be counted.
        --m_threads;
    }

private:
    // The order of these members matters: the count sets up the latch and the blockers, and the
    // blockers, built last and destroyed first, use the latch and the semaphore.
    int m_threads;
    std::latch m_started;
    QSemaphore m_release;
    CPoolJobs m_blockers;
};

TEST(PoolJobs, RunsEveryIndexOnceOnThePoolAndNeverOnTheCallersThread) {
    for (const size_t count : {0, 1, 7, 500}) {
        std::vector<std::atomic<int>> calls(count);
        std::vector<std::thread::id> threads(count);
        CPoolJobs jobs(count, [&](size_t index) {
            ++calls[index];
            threads[index] = std::this_thread::get_id();
        });
        for (size_t index = 0; index < count; ++index) {
            ASSERT_TRUE(jobs.Wait(index)) << index;
            EXPECT_EQ(calls[index], 1) << index;
            EXPECT_NE(threads[index], std::this_thread::get_id()) << index;
            EXPECT_EQ(jobs.GetState(index), CPoolJobs::State::kDone);
        }
    }
}

TEST(PoolJobs, WorkThatHasNotBegunIsDroppedAndForegroundWorkGoesFirst) {
    std::vector<int> order;
    std::mutex orderMutex;
    const auto record = [&](int job) {
        const std::lock_guard lock(orderMutex);
        order.push_back(job);
    };
    BusyPool busy;
    CPoolJobs background(
        3, [&](size_t index) { record(static_cast<int>(index)); }, CPoolJobs::kBackground);
    CPoolJobs foreground(1, [&](size_t) { record(10); });
    EXPECT_EQ(background.GetState(1), CPoolJobs::State::kQueued);
    EXPECT_FALSE(background.Drop(1));
    EXPECT_EQ(background.GetState(1), CPoolJobs::State::kDropped);

    // With a single thread free, the jobs run one after another, which makes the recorded order
    // exact: foreground 10 first although it was queued last, then 0 and 2.
    busy.ReleaseOne();
    EXPECT_TRUE(foreground.Wait(0));
    EXPECT_TRUE(background.Wait(0));
    EXPECT_TRUE(background.Wait(2));
    EXPECT_FALSE(background.Wait(1));
    const std::lock_guard lock(orderMutex);
    EXPECT_EQ(order, std::vector<int>({10, 0, 2}));
}

// The work may use what the owner holds, so nothing of it may run once the owner is gone.
TEST(PoolJobs, DestructionLeavesNoWorkBehind) {
    std::atomic<int> ran = 0;
    {
        BusyPool busy;
        {
            // Both are destroyed while the pool is still blocked, jobs before the vector it reads,
            // so none of the four jobs can have begun.
            std::vector<int> owned(4, 1);
            const CPoolJobs jobs(owned.size(), [&](size_t index) { ran += owned.at(index); });
        }
    }
    // Gives a job left in the queue by mistake the time to run and show up in the sum.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace kest
