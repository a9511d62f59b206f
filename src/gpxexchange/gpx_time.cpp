/*
 * Turns a moment into GPX text and back. Reading cuts the text at separators into numbers that are
 * known by their place, builds a moment from them as though they were UTC, and then takes off the
 * zone offset. When no moment results, IsValid is false.
 */
#include "gpxexchange/gpx_time.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/base/clock.h"

namespace kest::tracklane {
namespace {

enum Field {
    kYear,
    kMonth,
    kDay,
    kHour,
    kMinute,
    kSecond,
    kFraction,
    kOffsetHours,
    kOffsetMinutes,
    kFieldCount
};

constexpr std::string_view kSeparators = "-TZ/:.+ ";
// At most seven digits reach LeadingInt, so the value stays well inside an int.
constexpr size_t kLongestToken = 7;

struct TimeFields {
    std::array<int, kFieldCount> values{};
    bool isUtc = false;
    /// 1 for a zone that is ahead of UTC, -1 for one behind, 0 when the text does not say.
    int offsetSign = 0;
};

int Milliseconds(std::string_view fraction) {
    // Padding or cutting to three digits gives thousandths: "5" becomes 500, "007456" becomes 7,
    // and no digits give 0.
    std::string digits(fraction);
    digits.resize(3, '0');
    return LeadingInt(digits);
}

TimeFields SplitFields(std::string_view text) {
    TimeFields fields;
    for (int field = kYear; field < kFieldCount; ++field) {
        const size_t end = text.find_first_of(kSeparators);
        const std::string_view token = text.substr(0, std::min(end, kLongestToken));
        fields.values[field] = field == kFraction ? Milliseconds(token) : LeadingInt(token);
        if (end == text.npos) break;

        const char separator = text[end];
        text.remove_prefix(end + 1);
        if (separator == 'Z') fields.isUtc = true;
        // From the hour on, a sign opens the offset, wherever the time stops. The loop's increment
        // then lands on kOffsetHours, so "14:05+02:00" after a date leaves the seconds 0.
        if ((separator == '+' || separator == '-') && field >= kHour) {
            fields.offsetSign = separator == '+' ? 1 : -1;
            field = kOffsetHours - 1;
        }
    }
    return fields;
}

}  // namespace

void GpxTime::SetNow() { m_time = FileTimeNow(); }

hlvstring_t GpxTime::ToText() const {
    const CalendarTime time = CalendarFromFileTime(GetFileTime());
    return Widen(StringPrintf("%04i-%02i-%02iT%02i:%02i:%02i.%03iZ", time.year, time.month,
                              time.day, time.hour, time.minute, time.second, time.millisecond));
}

bool GpxTime::FromText(std::u16string_view text) {
    const auto [value, isUtc, offsetSign] = SplitFields(Utf16ToCp1252(text));
    SetSystemTime({value[kYear], value[kMonth], value[kDay], value[kHour], value[kMinute],
                   value[kSecond], value[kFraction]});
    if (!m_time || isUtc) return IsValid();

    const int64_t offsetSeconds = (int64_t{value[kOffsetHours]} * 60 + value[kOffsetMinutes]) * 60;
    const int64_t ticks = static_cast<int64_t>(m_time->Ticks());
    // An offset larger than the moment would take the ticks below zero. 14:05 at +02:00 becomes
    // 12:05, and at -05:00 it becomes 19:05.
    if (value[kOffsetHours] > 24 || value[kOffsetMinutes] > 60 ||
        offsetSign * offsetSeconds * FileTime::kTicksPerSecond > ticks) {
        Clear();
    } else {
        m_time =
            FileTime::FromTicks(ticks - offsetSign * offsetSeconds * FileTime::kTicksPerSecond);
    }
    return IsValid();
}

}  // namespace kest::tracklane
