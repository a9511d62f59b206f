#pragma once

// The texts that numbers and times convert to and from. None of them follows the locale.

#include <optional>
#include <string>

#include "objectdb/values/value_kind.h"
#include "platform/base/calendar.h"

namespace kest::orbisdb {

/// The number that `text` starts with (0 without one), read for a value of `kind`: integer kinds
/// stop at a point and saturate at 32 bits. Nothing for null, or when the text holds anything but
/// digits, ".", "-" and "E".
std::optional<double> ParseNumber(const char16_t* text, stdvt kind);

/// Six decimals for a double, none for the other kinds.
std::u16string FormatNumber(double number, stdvt kind);

/// "low_high", both halves in decimal.
std::optional<FileTime> ParseFileTime(const char16_t* text);
std::u16string FormatFileTime(FileTime time);

}  // namespace kest::orbisdb
