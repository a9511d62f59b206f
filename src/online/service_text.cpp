/*
 * Converts sizes and dates between the service's text forms and values, and judges file names that
 * the service supplies.
 */
#include "online/service_text.h"

#include <QRegularExpression>

namespace kest {

QString FormatFileSize(int64_t bytes) {
    constexpr int64_t kKilobyteThreshold = 1000;
    return bytes > kKilobyteThreshold ? FormatKilobytesOrMegabytes(bytes)
                                      : QString("%1 bytes").arg(bytes);
}

QString FormatKilobytesOrMegabytes(int64_t bytes) {
    const auto size = static_cast<double>(bytes);
    // The switch comes before a full megabyte: 1,024,000 bytes give "1000.00 KB", and one more
    // gives "0.98 MB".
    return bytes > kMegabyteThreshold ? QString::asprintf("%.2f MB", size / kBytesPerMegabyte)
                                      : QString::asprintf("%.2f KB", size / kBytesPerKilobyte);
}

std::optional<CalendarTime> ParseServiceDate(const QString& text) {
    enum Group { kMonth = 1, kDay, kYear, kHour, kMinute, kSecond, kHalfOfDay };
    static const QRegularExpression pattern(
        R"(^(\d\d?)/(\d\d?)/(\d{4})(?: +(\d\d?):(\d\d)(?::(\d\d))?(?: *([AP])M)?)?$)");
    const QRegularExpressionMatch match = pattern.match(text.trimmed().toUpper());
    if (!match.hasMatch()) return std::nullopt;

    // A group that did not take part is empty and counts as 0, so a date alone means midnight.
    const auto number = [&match](Group group) { return match.captured(group).toInt(); };
    CalendarTime time{number(kYear), number(kMonth),  number(kDay),
                      number(kHour), number(kMinute), number(kSecond)};
    if (const QString half = match.captured(kHalfOfDay); !half.isEmpty()) {
        if (time.hour > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
        time.hour = time.hour % 12 + (half == "P" ? 12 : 0);
    }
    // The pattern only counts digits, so a month of 13 gets this far and is refused here.
    return time.IsValid() ? std::optional(time) : std::nullopt;
}

QString FormatServiceDate(const CalendarTime& time) {
    return QString::asprintf("%02d/%02d/%04d %02d:%02d:%02d", time.month, time.day, time.year,
                             time.hour, time.minute, time.second);
}

bool IsPlainFileName(const QString& name) {
    // Longer names cannot be saved, and a file manager starts what a ".desktop" file says.
    constexpr qsizetype kMostNameBytes = 255;
    const auto isForbidden = [](QChar c) {
        return c == '/' || c == '\\' || c == ':' || c.category() == QChar::Other_Control;
    };
    // The length is counted in UTF-8 bytes, not characters: 128 letters of two bytes each make 256
    // and are refused.
    return !name.isEmpty() && name != "." && name != ".." &&
           std::ranges::none_of(name, isForbidden) && name.toUtf8().size() <= kMostNameBytes &&
           !name.endsWith(".desktop", Qt::CaseInsensitive);
}

}  // namespace kest
