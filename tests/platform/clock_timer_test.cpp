#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTest>

#include "platform/services/clock_timer.h"
#include "support/settable_clock.h"

namespace kest {
namespace {

using namespace std::chrono_literals;

/// Long enough for any machine to turn the event loop; the clock is what the timers follow.
constexpr int kPatienceMs = 60'000;

class ClockTimerTest : public testing::Test {
protected:
    /// Turns the event loop until `count` reaches `wanted`.
    bool FiresUntil(const int& count, int wanted) {
        return QTest::qWaitFor([&] { return count >= wanted; }, kPatienceMs);
    }
    /// Turns the event loop for as many slices as a timer could use, and says whether `count`
    /// stayed as it was.
    bool StaysAt(const int& count) {
        const int before = count;
        for (int turn = 0; turn < 50; ++turn) QTest::qWait(1);
        return count == before;
    }

    test::SettableClock clock;
};

TEST_F(ClockTimerTest, FiresWhenTheClockHasMovedByItsInterval) {
    int fired = 0;
    CClockTimer timer;
    timer.OnTimeout([&] { ++fired; });
    timer.Start(10min);
    // The clock stands still, however long the machine takes.
    EXPECT_TRUE(StaysAt(fired));
    clock.Advance(10min - 1ms);
    EXPECT_TRUE(StaysAt(fired));
    clock.Advance(1ms);
    ASSERT_TRUE(FiresUntil(fired, 1));
    // It repeats from where it fired, until it is stopped.
    EXPECT_TRUE(timer.IsActive());
    clock.Advance(10min);
    ASSERT_TRUE(FiresUntil(fired, 2));
    timer.Stop();
    clock.Advance(1h);
    EXPECT_TRUE(StaysAt(fired));
    EXPECT_EQ(fired, 2);
}

TEST_F(ClockTimerTest, ASingleShotFiresOnceAndAStartBeginsItAfresh) {
    int fired = 0;
    CClockTimer timer;
    timer.SetSingleShot(true);
    timer.SetInterval(1s);
    timer.OnTimeout([&] { ++fired; });
    timer.Start();
    clock.Advance(600ms);
    timer.Start();
    clock.Advance(600ms);
    EXPECT_TRUE(StaysAt(fired));
    clock.Advance(400ms);
    ASSERT_TRUE(FiresUntil(fired, 1));
    EXPECT_FALSE(timer.IsActive());
    clock.Advance(1h);
    EXPECT_TRUE(StaysAt(fired));
    EXPECT_EQ(fired, 1);
}

TEST_F(ClockTimerTest, ASingleShotOfAContextThatWasDeletedNeverFires) {
    int fired = 0;
    auto* context = new QObject;
    CClockTimer::SingleShot(1s, context, [&] { fired += 1; });
    CClockTimer::SingleShot(1s, nullptr, [&] { fired += 10; });
    delete context;
    clock.Advance(1s);
    ASSERT_TRUE(FiresUntil(fired, 10));
    EXPECT_TRUE(StaysAt(fired));
    EXPECT_EQ(fired, 10);
}

}  // namespace
}  // namespace kest
