#pragma once

// The small text forms that the service and the collection's files share.

#include <QString>
#include <optional>

#include "platform/base/calendar.h"

namespace kest {

inline constexpr char kUnexpectedReplyText[] =
    "An unexpected error occurred when parsing server reply.";

/// Sizes above this many bytes are shown in megabytes.
inline constexpr int64_t kMegabyteThreshold = 1'024'000;
inline constexpr double kBytesPerKilobyte = 1024;
inline constexpr double kBytesPerMegabyte = 1024 * 1024;

/// "1000 bytes", "0.98 KB" or "8.88 MB".
QString FormatFileSize(int64_t bytes);
/// The same without the form in bytes.
QString FormatKilobytesOrMegabytes(int64_t bytes);

/// "3/14/2008", optionally followed by "13:05:09" or "1:05:09 PM".
std::optional<CalendarTime> ParseServiceDate(const QString& text);
/// "03/14/2008 13:05:09"
QString FormatServiceDate(const CalendarTime& time);

/// Whether a name from the service can only mean a file in the folder that it is joined to, which
/// can hold it, and which no file manager would take for a program to start.
bool IsPlainFileName(const QString& name);

}  // namespace kest
