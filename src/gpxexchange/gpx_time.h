#pragma once

#include <optional>
#include <string_view>

#include "gpxexchange/text.h"
#include "platform/base/calendar.h"

namespace kest::tracklane {

/// A moment in UTC, or none, and its text in a GPX file.
class GpxTime {
public:
    GpxTime() = default;
    explicit GpxTime(FileTime time) : m_time(time) {}

    void Clear() { m_time.reset(); }
    void SetFileTime(FileTime time) { m_time = time; }
    void SetSystemTime(const CalendarTime& time) { m_time = FileTimeFromCalendar(time); }
    void SetNow();

    bool IsValid() const { return m_time.has_value(); }
    /// Zero when not valid.
    FileTime GetFileTime() const { return m_time.value_or(FileTime{}); }

    /// "2005-03-12T14:05:09.007Z"
    hlvstring_t ToText() const;
    /// Takes that form with any of "-TZ/:.+ " between the fields. Fields missing at the end are 0,
    /// and an offset such as "+02:00" is applied unless there is a "Z". Returns IsValid.
    bool FromText(std::u16string_view text);

private:
    std::optional<FileTime> m_time;
};

}  // namespace kest::tracklane
