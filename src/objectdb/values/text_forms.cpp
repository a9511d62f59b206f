#include "objectdb/values/text_forms.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/base/number_text.h"
#include "platform/base/text_encoding.h"

namespace kest::orbisdb {
namespace {

constexpr int kDoubleDecimals = 6;

/// Consumes the unsigned number at the start of `text`. A minus sign negates it modulo 2^32, and
/// a magnitude beyond 32 bits gives the largest value.
uint32_t TakeUnsigned(std::string_view& text) {
    constexpr int64_t kLargest = std::numeric_limits<uint32_t>::max();
    size_t used = 0;
    const int64_t number = LeadingInt64(text, &used);
    text.remove_prefix(used);
    return static_cast<uint32_t>(number > kLargest || number < -kLargest ? kLargest : number);
}

}  // namespace

std::optional<double> ParseNumber(const char16_t* text, stdvt kind) {
    if (!text) return std::nullopt;
    const std::string narrow = Utf16ToUtf8(text);
    std::string_view digits = narrow;
    if (digits.find_first_not_of("0123456789.-E") != std::string_view::npos) return std::nullopt;

    if (kind == stdvtDouble || kind == stdvtFloat) return LeadingDouble(digits);
    if (kind == stdvtULong) return TakeUnsigned(digits);
    return LeadingInt(digits);
}

std::u16string FormatNumber(double number, stdvt kind) {
    return Utf8ToUtf16(FormatFixed(number, kind == stdvtDouble ? kDoubleDecimals : 0));
}

std::optional<FileTime> ParseFileTime(const char16_t* text) {
    if (!text) return std::nullopt;
    const std::string narrow = Utf16ToUtf8(text);
    std::string_view rest = narrow;

    const uint32_t low = TakeUnsigned(rest);
    if (!rest.starts_with('_')) return std::nullopt;
    rest.remove_prefix(1);
    const uint32_t high = TakeUnsigned(rest);
    if (!rest.empty()) return std::nullopt;
    return FileTime{low, high};
}

std::u16string FormatFileTime(FileTime time) {
    return Utf8ToUtf16(StringPrintf("%u_%u", time.low, time.high));
}

}  // namespace kest::orbisdb
