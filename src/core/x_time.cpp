#include "core/x_time.h"

#include <string>
#include <utility>

#include "core/string_table.h"
#include "platform/base/clock.h"
#include "platform/base/number_text.h"

namespace kest {
namespace {

constexpr int kTmBaseYear = 1900;
constexpr int kDosBaseYear = 1980;
constexpr size_t kFormattedSize = 128;

int32_t Narrow(int64_t seconds) {
    return std::in_range<int32_t>(seconds) ? static_cast<int32_t>(seconds) : -1;
}

std::tm* BreakDown(std::time_t time, std::tm* parts, decltype(gmtime_r) convert) {
    thread_local std::tm shared;
    tzset();
    return time < 0 ? nullptr : convert(&time, parts ? parts : &shared);
}

XString FormatParts(const char* format, const std::tm* parts) {
    char text[kFormattedSize];
    return parts && std::strftime(text, sizeof text, format, parts) > 0 ? XString(text) : XString();
}

}  // namespace

XTime::XTime(int year, int month, int day, int hour, int minute, int second, int dst,
             bool adjustUtc) {
    std::tm parts{.tm_sec = second,
                  .tm_min = minute,
                  .tm_hour = hour,
                  .tm_mday = day,
                  .tm_mon = month - 1,
                  .tm_year = year - kTmBaseYear,
                  .tm_isdst = dst};
    const std::time_t local = std::mktime(&parts);
    m_time = Narrow(adjustUtc ? local + timezone : local);
}

XTime::XTime(uint16_t dosDate, uint16_t dosTime, int dst)
    : XTime((dosDate >> 9) + kDosBaseYear, (dosDate >> 5) & 0xF, dosDate & 0x1F, dosTime >> 11,
            (dosTime >> 5) & 0x3F, (dosTime & 0x1F) * 2, dst) {}

XTime::XTime(const CalendarTime& time, int dst) {
    if (time.year < kTmBaseYear) return;
    *this = XTime(time.year, time.month, time.day, time.hour, time.minute, time.second, dst);
}

XTime::XTime(FileTime time) : m_time(Narrow(UnixFromFileTime(time))) {}

XTime XTime::GetCurrentTime() { return XTime(FileTimeNow()); }

std::tm* XTime::GetGmtTm(std::tm* parts) const { return BreakDown(m_time, parts, gmtime_r); }

std::tm* XTime::GetLocalTm(std::tm* parts) const { return BreakDown(m_time, parts, localtime_r); }

bool XTime::GetAsSystemTime(CalendarTime& local) const {
    std::tm parts;
    if (!GetLocalTm(&parts)) return false;
    local = {parts.tm_year + kTmBaseYear,
             parts.tm_mon + 1,
             parts.tm_mday,
             parts.tm_hour,
             parts.tm_min,
             parts.tm_sec};
    return true;
}

XString XTime::Format(const char* format) const {
    std::tm parts;
    return FormatParts(format, GetLocalTm(&parts));
}

XString XTime::FormatGmt(const char* format) const {
    std::tm parts;
    return FormatParts(format, GetGmtTm(&parts));
}

XString XTime::Format(uint32_t formatId) const { return Format(XString(XFindString(formatId))); }

XString XTime::FormatGmt(uint32_t formatId) const {
    return FormatGmt(XString(XFindString(formatId)));
}

XString XTimeSpan::Format(const char* format) const {
    std::string text;
    for (const char* c = format; *c; ++c) {
        if (*c != '%') {
            text += *c;
            continue;
        }
        switch (*++c) {
        case '\0':
            return XString(text);
        case 'D':
            text += std::to_string(GetDays());
            break;
        case 'H':
            text += StringPrintf("%02d", GetHours());
            break;
        case 'M':
            text += StringPrintf("%02d", GetMinutes());
            break;
        case 'S':
            text += StringPrintf("%02d", GetSeconds());
            break;
        default:
            text += *c;
        }
    }
    return XString(text);
}

XString XTimeSpan::Format(uint32_t formatId) const {
    return Format(XString(XFindString(formatId)));
}

}  // namespace kest
