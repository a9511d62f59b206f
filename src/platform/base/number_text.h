#pragma once

// Numbers as text for files, peers and coordinate fields. Nothing here follows the locale.

#include <charconv>
#include <concepts>
#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/base/types.h"

namespace kest {

/// `text` without surrounding white space and without a plus sign that stands before a digit.
std::string_view TrimNumber(std::string_view text);

/// The whole text as a number that fits `T`. White space around it and a plus sign are allowed.
template <std::integral T = int32_t>
std::optional<T> ParseInt(std::string_view text, int base = 10) {
    text = TrimNumber(text);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Likewise; infinities and "nan" are refused.
std::optional<double> ParseDouble(std::string_view text);

/// The number that `text` starts with after white space, or 0, like `atoi` and `atof`. An integer
/// that is too large saturates. `used` receives the characters consumed, 0 without a number.
int32_t LeadingInt(std::string_view text, size_t* used = nullptr);
int64_t LeadingInt64(std::string_view text, size_t* used = nullptr);
double LeadingDouble(std::string_view text, size_t* used = nullptr);

/// Like "%.*f".
std::string FormatFixed(double value, int decimals);
/// The shortest text that reads back as the same value.
std::string FormatShortest(double value);

/// `printf` into a string, always with a decimal point.
[[gnu::format(printf, 1, 2)]] std::string StringPrintf(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string StringPrintfV(const char* format, va_list arguments);

/// Two upper-case digits a byte. FromHex takes either case and nothing but pairs of digits.
std::string ToHex(ByteSpan bytes);
std::optional<Bytes> FromHex(std::string_view text);

}  // namespace kest
