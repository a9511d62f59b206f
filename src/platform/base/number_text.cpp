/*
 * Reads and writes numbers and hex without regard to the locale. Parsers first pass the text
 * through TrimNumber and then std::from_chars; the strict ones demand that nothing is left over,
 * while the Leading family stops at the first foreign character and reports how far it got.
 * Formatting goes through StringPrintfV, which switches the calling thread to the "C" locale for
 * the length of the call, or through std::to_chars, which knows no locale.
 */
#include "platform/base/number_text.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>

#include "platform/base/ascii.h"
#include "platform/base/scope_guard.h"

namespace kest {
namespace {

/// Reads the number at the start of `text`. One that does not fit gives `ifTooLarge` or its
/// negative counterpart.
template <class T>
T Leading(std::string_view text, size_t* used, T ifTooLarge, T ifTooSmall) {
    const std::string_view number = TrimNumber(text);
    T value{};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // "inf" and "nan" parse as doubles but count as no number here. After an out-of-range error
    // `value` is still zero, hence finite, so the digits count as used.
    const bool found =
        error != std::errc::invalid_argument && std::isfinite(static_cast<double>(value));
    // Measured from the untrimmed text, so skipped characters count too: "  +12ab" gives 12 with 5
    // used.
    if (used) *used = found ? static_cast<size_t>(end - text.data()) : 0;
    if (error == std::errc::result_out_of_range)
        return number.starts_with('-') ? ifTooSmall : ifTooLarge;
    return found ? value : T{};
}

template <std::integral T>
T LeadingSaturated(std::string_view text, size_t* used) {
    return Leading(text, used, std::numeric_limits<T>::max(), std::numeric_limits<T>::min());
}

locale_t PlainLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

}  // namespace

// "+-5" keeps its plus, so that from_chars refuses it instead of reading -5.
std::string_view TrimNumber(std::string_view text) {
    text = Trim(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = TrimNumber(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int32_t LeadingInt(std::string_view text, size_t* used) {
    return LeadingSaturated<int32_t>(text, used);
}

int64_t LeadingInt64(std::string_view text, size_t* used) {
    return LeadingSaturated<int64_t>(text, used);
}

// Out of range gives 0 here, not a limit: "1e999" yields 0 with 5 used.
double LeadingDouble(std::string_view text, size_t* used) { return Leading(text, used, 0.0, 0.0); }

std::string FormatFixed(double value, int decimals) {
    return StringPrintf("%.*f", decimals, value);
}

std::string FormatShortest(double value) {
    char buffer[32];
    return {buffer, std::to_chars(buffer, std::end(buffer), value).ptr};
}

std::string StringPrintf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = StringPrintfV(format, arguments);
    va_end(arguments);
    return text;
}

std::string StringPrintfV(const char* format, va_list arguments) {
    const ScopeGuard restoreLocale([previous = uselocale(PlainLocale())] { uselocale(previous); });
    // The first pass consumes its argument list, hence the copy. A result of up to 255 characters
    // fits the buffer; a longer one is formatted again at its exact length. A formatting error
    // counts as length 0 and gives an empty string.
    char buffer[256];
    va_list firstTry;
    va_copy(firstTry, arguments);
    const auto length =
        static_cast<size_t>(std::max(0, std::vsnprintf(buffer, sizeof buffer, format, firstTry)));
    va_end(firstTry);
    if (length < sizeof buffer) return {buffer, length};

    std::string text(length, '\0');
    std::vsnprintf(text.data(), length + 1, format, arguments);
    return text;
}

std::string ToHex(ByteSpan bytes) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

std::optional<Bytes> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes bytes(text.size() / 2);
    const char* pair = text.data();
    for (uint8_t& byte : bytes) {
        // Both characters must be consumed, which refuses "4g" and "0x"; a minus sign is no part
        // of an unsigned number. Empty text gives empty bytes, not a failure.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        pair += 2;
    }
    return bytes;
}

}  // namespace kest
