#pragma once

#include <cstdint>
#include <ctime>

#include "core/x_string.h"
#include "platform/base/calendar.h"

namespace kest {

/// A moment, as 32-bit seconds since 1970-01-01 UTC. A date that does not fit gives -1.
/// `dst` says whether daylight saving applies to local parts: 1, 0, or -1 to have it looked up.
class XTime {
public:
    XTime() = default;
    explicit XTime(int32_t seconds) : m_time(seconds) {}
    /// Local time, with the month from 1. `adjustUtc` adds the zone's standard offset in seconds
    /// west of UTC.
    XTime(int year, int month, int day, int hour, int minute, int second, int dst = -1,
          bool adjustUtc = false);
    /// Local time in the two words of a FAT directory entry.
    XTime(uint16_t dosDate, uint16_t dosTime, int dst = -1);
    /// Local time; a year before 1900 gives 0.
    explicit XTime(const CalendarTime& time, int dst = -1);
    explicit XTime(FileTime time);

    static XTime GetCurrentTime();

    int32_t GetTime() const { return m_time; }
    auto operator<=>(const XTime&) const = default;

    /// These fill `parts`, or without it a record that the thread's next call overwrites.
    /// Null for a negative time.
    std::tm* GetGmtTm(std::tm* parts = nullptr) const;
    std::tm* GetLocalTm(std::tm* parts = nullptr) const;
    bool GetAsSystemTime(CalendarTime& local) const;

    /// strftime in local time or UTC. Empty for a negative time or more than 127 characters.
    XString Format(const char* format) const;
    XString FormatGmt(const char* format) const;
    XString Format(uint32_t formatId) const;
    XString FormatGmt(uint32_t formatId) const;

private:
    int32_t m_time = 0;
};

/// A signed number of seconds. All parts of a negative span are negative.
class XTimeSpan {
public:
    XTimeSpan() = default;
    explicit XTimeSpan(int32_t seconds) : m_span(seconds) {}

    int32_t GetDays() const { return GetTotalHours() / 24; }
    int32_t GetTotalHours() const { return GetTotalMinutes() / 60; }
    int32_t GetTotalMinutes() const { return m_span / 60; }
    int32_t GetTotalSeconds() const { return m_span; }
    int GetHours() const { return GetTotalHours() % 24; }
    int GetMinutes() const { return GetTotalMinutes() % 60; }
    int GetSeconds() const { return m_span % 60; }

    /// Replaces %D by the days, and %H, %M and %S by two digits each. A percent sign before any
    /// other character gives that character.
    XString Format(const char* format) const;
    XString Format(uint32_t formatId) const;

private:
    int32_t m_span = 0;
};

}  // namespace kest
