#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace kest {

inline constexpr int64_t kSecondsPerDay = 86400;

/// A moment as 100-nanosecond ticks since 1601-01-01 UTC, in the two halves that are stored.
/// Trivial, so that it can stand in a union; write `FileTime{}` for zero.
struct FileTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    uint32_t low;
    uint32_t high;

    static constexpr FileTime FromTicks(uint64_t ticks) {
        return {static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
    }
    constexpr uint64_t Ticks() const { return uint64_t{high} << 32 | low; }

    constexpr bool operator==(const FileTime&) const = default;
    constexpr auto operator<=>(const FileTime& other) const { return Ticks() <=> other.Ticks(); }
};

/// A date of the Gregorian calendar and a time of day, in no particular zone.
struct CalendarTime {
    int year = 1970;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    /// Whether every field is in range, for the years 1601 to 30827 that a FileTime covers.
    bool IsValid() const;
    /// 0 for Sunday to 6 for Saturday.
    int DayOfWeek() const;

    auto operator<=>(const CalendarTime&) const = default;
};

/// 0 when `month` is not 1 to 12.
int DaysInMonth(int year, int month);

// "Unix time" counts seconds since 1970-01-01 UTC. Calendar times are UTC unless said otherwise.
FileTime FileTimeFromUnix(int64_t seconds);
int64_t UnixFromFileTime(FileTime time);

CalendarTime CalendarFromUnix(int64_t seconds);
CalendarTime CalendarFromFileTime(FileTime time);

/// Empty when `time` is not valid.
std::optional<int64_t> UnixFromCalendar(const CalendarTime& time);
std::optional<FileTime> FileTimeFromCalendar(const CalendarTime& time);

/// Seconds by which the user's zone is ahead of UTC at that moment, daylight saving included.
int LocalUtcOffset(int64_t unixSeconds);
CalendarTime LocalCalendarFromUnix(int64_t seconds);
std::optional<int64_t> UnixFromLocalCalendar(const CalendarTime& time);

}  // namespace kest
