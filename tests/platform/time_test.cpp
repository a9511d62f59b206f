/*
 * Checks calendar conversion, deadlines and the last error of a thread. The clock tests install a
 * SettableClock, which deadlines, sleeps and the current date then follow, so that hours pass
 * without waiting. After RunDuringWaits the waits on a descriptor or a condition use up that
 * clock's time too, and Elapsed() tells how much.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <condition_variable>
#include <thread>

#include "platform/base/clock.h"
#include "platform/base/last_error.h"
#include "platform/base/unique_fd.h"
#include "support/settable_clock.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

using namespace std::chrono_literals;

TEST(Calendar, KnownMoments) {
    // Ticks are steps of 100 nanoseconds since the start of 1601, and weekdays count from Sunday
    // as 0: 1 January 1970 was a Thursday, 4.
    const std::tuple<CalendarTime, uint64_t, int> moments[] = {
        {{1601, 1, 1}, 0, 1},
        {{1970, 1, 1}, 116444736000000000, 4},
        {{2000, 2, 29, 23, 59, 59, 999}, 125963423999990000, 2},
    };
    for (const auto& [calendar, ticks, weekday] : moments) {
        EXPECT_EQ(FileTimeFromCalendar(calendar), FileTime::FromTicks(ticks));
        EXPECT_EQ(CalendarFromFileTime(FileTime::FromTicks(ticks)), calendar);
        EXPECT_EQ(calendar.DayOfWeek(), weekday);
    }
    // Each entry breaks one limit. 1900 was no leap year, 1600 lies before the first tick, a leap
    // second is not accepted, and 30828 is beyond the last year.
    for (const CalendarTime& bad : {CalendarTime{1900, 2, 29},
                                    {2007, 13, 1},
                                    {2007, 4, 31},
                                    {1600, 12, 31},
                                    {2007, 1, 1, 24},
                                    {2007, 1, 1, 23, 60},
                                    {2007, 1, 1, 23, 59, 60},
                                    {2007, 1, 1, 23, 59, 59, 1000},
                                    {30828, 1, 1}}) {
        EXPECT_FALSE(FileTimeFromCalendar(bad));
        EXPECT_FALSE(UnixFromLocalCalendar(bad));
    }
    // The low 32 bits alone would order these two the wrong way round.
    EXPECT_LT(FileTime::FromTicks(0xFFFFFFFF), FileTime::FromTicks(0x100000000));
}

TEST(Calendar, LocalTimeFollowsDaylightSaving) {
    // The zone is spelled out with its rules, so the result does not depend on the machine: eight
    // hours behind UTC in winter, seven in summer. The clocks change on 11 March 2007, so 1:30 and
    // 3:30 are just one hour apart.
    const test::ScopedEnvironment zone("TZ", "PST8PDT,M3.2.0,M11.1.0");
    const std::pair<CalendarTime, CalendarTime> localAndUtc[] = {
        {{2007, 3, 11, 1, 30}, {2007, 3, 11, 9, 30}},
        {{2007, 3, 11, 3, 30}, {2007, 3, 11, 10, 30}},
    };
    for (const auto& [local, utc] : localAndUtc) {
        EXPECT_EQ(UnixFromLocalCalendar(local), UnixFromCalendar(utc));
        EXPECT_EQ(LocalCalendarFromUnix(*UnixFromCalendar(utc)), local);
    }
}

TEST(Clock, DeadlinesAndTheDateFollowTheClockInForce) {
    test::SettableClock clock;
    clock.SetWallTime({2007, 12, 31, 23, 59, 59});
    const Deadline deadline(2s);
    // The sleep moves the settable clock, so 1 ms of the two seconds is left, and 23:59:59.000
    // becomes 0:00:00.999 of the new year.
    SleepFor(1999ms);
    EXPECT_EQ(deadline.Remaining(), 1ms);
    EXPECT_EQ(CalendarFromFileTime(FileTimeNow()), (CalendarTime{2008, 1, 1, 0, 0, 0, 999}));
    clock.Advance(1h);
    EXPECT_TRUE(deadline.Expired());
    EXPECT_FALSE(Deadline::Never().Expired());
}

TEST(Clock, WaitsEndAtTheLimitOrWhenSomethingHappens) {
    test::SettableClock clock;
    // An event counter that starts at 0 is not readable until something is written to it.
    const UniqueFd event(eventfd(0, 0));
    clock.RunDuringWaits();
    EXPECT_EQ(Deadline(10s).Poll(event.Get(), POLLIN), 0);

    std::mutex mutex;
    std::condition_variable condition;
    std::unique_lock lock(mutex);
    // The condition never comes true, so the wait lasts its full 3 seconds, which together with
    // the 10 above make the 13 below.
    EXPECT_FALSE(Deadline(3s).Wait(condition, lock, [] { return false; }));
    EXPECT_EQ(clock.Elapsed(), 13s);

    clock.RunDuringWaits(0ms);
    const std::jthread peer([&] { eventfd_write(event.Get(), 1); });
    // The limit of 1 ms must not run out before the peer has written, however late its thread gets
    // to run.
    EXPECT_EQ(Deadline(1ms).Poll(event.Get(), POLLIN), POLLIN);
    // Nothing has read the counter since, so it is still readable, and a limit of 0 must report
    // that instead of a timeout.
    EXPECT_EQ(Deadline(0ms).Poll(event.Get(), POLLIN), POLLIN);
}

TEST(LastError, BelongsToItsThread) {
    SetLastError(kErrorSeek);
    // The join makes sure that the other thread has set its error before this one is read.
    std::jthread([] { SetLastError(kErrorTimeout); }).join();
    EXPECT_EQ(GetLastError(), kErrorSeek);
}

}  // namespace
}  // namespace kest
