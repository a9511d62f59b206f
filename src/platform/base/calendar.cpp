/*
 * Converts between Unix seconds, FileTime ticks and calendar fields, in UTC or local time. Unix
 * seconds are the hub: the other forms are converted to them and from them, and milliseconds
 * travel separately because whole seconds cannot hold them. Calendar fields are validated before
 * they become a moment, and invalid ones give an empty optional. Local time is UTC shifted by the
 * offset that the system reports for that moment.
 */
#include "platform/base/calendar.h"

#include <chrono>
#include <ctime>

namespace kest {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kUnixEpochInFileSeconds = 11'644'473'600;
constexpr int64_t kTicksPerMillisecond = FileTime::kTicksPerSecond / 1000;
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;
constexpr int kTmBaseYear = 1900;

chrono::sys_days DateOf(const CalendarTime& time) {
    return chrono::year(time.year) / time.month / time.day;
}

bool InRange(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

bool CalendarTime::IsValid() const {
    // No test of the month is needed: DaysInMonth gives 0 for a bad one, and then no day is in
    // range.
    return InRange(year, kFirstYear, kLastYear) && InRange(day, 1, DaysInMonth(year, month)) &&
           InRange(hour, 0, 23) && InRange(minute, 0, 59) && InRange(second, 0, 59) &&
           InRange(millisecond, 0, 999);
}

int CalendarTime::DayOfWeek() const {
    // Sunday is 0 and Saturday 6.
    return static_cast<int>(chrono::weekday(DateOf(*this)).c_encoding());
}

int DaysInMonth(int year, int month) {
    if (!InRange(month, 1, 12)) return 0;
    return static_cast<int>(
        static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

FileTime FileTimeFromUnix(int64_t seconds) {
    // A negative count wraps in the cast, and adding the epoch wraps it back: -1 becomes
    // 11,644,473,599 seconds.
    return FileTime::FromTicks((static_cast<uint64_t>(seconds) + kUnixEpochInFileSeconds) *
                               FileTime::kTicksPerSecond);
}

int64_t UnixFromFileTime(FileTime time) {
    return static_cast<int64_t>(time.Ticks() / FileTime::kTicksPerSecond) - kUnixEpochInFileSeconds;
}

CalendarTime CalendarFromUnix(int64_t seconds) {
    const time_t moment = seconds;
    tm fields{};
    if (!gmtime_r(&moment, &fields)) return {};
    // The C library counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    // Milliseconds are left for the caller to set.
    return {fields.tm_year + kTmBaseYear,
            fields.tm_mon + 1,
            fields.tm_mday,
            fields.tm_hour,
            fields.tm_min,
            fields.tm_sec};
}

CalendarTime CalendarFromFileTime(FileTime time) {
    CalendarTime result = CalendarFromUnix(UnixFromFileTime(time));
    result.millisecond =
        static_cast<int>(time.Ticks() % FileTime::kTicksPerSecond / kTicksPerMillisecond);
    return result;
}

std::optional<int64_t> UnixFromCalendar(const CalendarTime& time) {
    // DateOf does not check its date, so 30 February has to be stopped here.
    if (!time.IsValid()) return std::nullopt;
    const chrono::sys_seconds moment = DateOf(time) + chrono::hours(time.hour) +
                                       chrono::minutes(time.minute) + chrono::seconds(time.second);
    return moment.time_since_epoch().count();
}

std::optional<FileTime> FileTimeFromCalendar(const CalendarTime& time) {
    const auto seconds = UnixFromCalendar(time);
    if (!seconds) return std::nullopt;
    return FileTime::FromTicks(FileTimeFromUnix(*seconds).Ticks() +
                               static_cast<uint64_t>(time.millisecond) * kTicksPerMillisecond);
}

int LocalUtcOffset(int64_t unixSeconds) {
    const time_t moment = unixSeconds;
    tm fields{};
    // localtime_r need not read the time zone setting itself, so this makes sure it is loaded.
    tzset();
    return localtime_r(&moment, &fields) ? static_cast<int>(fields.tm_gmtoff) : 0;
}

CalendarTime LocalCalendarFromUnix(int64_t seconds) {
    return CalendarFromUnix(seconds + LocalUtcOffset(seconds));
}

// Take a zone at UTC+1 that moves to UTC+2 at 01:00 UTC, and the local time 01:30 that day. Read
// as UTC it falls after the change, so the first offset is two hours and the guess is 23:30 the
// day before. There the offset is one hour, which gives the right answer, 00:30 UTC.
std::optional<int64_t> UnixFromLocalCalendar(const CalendarTime& time) {
    const auto asIfUtc = UnixFromCalendar(time);
    if (!asIfUtc) return std::nullopt;
    // The first guess can lie on the other side of a daylight-saving change; the second cannot.
    return *asIfUtc - LocalUtcOffset(*asIfUtc - LocalUtcOffset(*asIfUtc));
}

}  // namespace kest
