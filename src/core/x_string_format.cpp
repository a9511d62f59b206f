// XString: formatting and the string table.

#include <optional>
#include <span>
#include <string>

#include "core/printf.h"
#include "core/string_table.h"
#include "core/x_string.h"

namespace kest {
namespace {

// The index of the text that "%<marker>" selects; nothing when it is no marker.
std::optional<size_t> MarkerIndex(char marker) {
    constexpr size_t kDigitMarkers = 9;
    if (marker == '0') return std::string::npos;
    if (marker >= '1' && marker <= '9') return marker - '1';
    if (marker >= 'A' && marker <= 'Z') return marker - 'A' + kDigitMarkers;
    return std::nullopt;
}

void FormatFromTable(XString& target, uint32_t formatId, std::span<const char* const> texts) {
    if (XString format; format.LoadString(formatId)) XFormatStrings(target, format, texts);
}

}  // namespace

void XString::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    FormatV(format, arguments);
    va_end(arguments);
}

void XString::Format(uint32_t formatId, ...) {
    va_list arguments;
    va_start(arguments, formatId);
    FormatV(XString(XFindString(formatId)), arguments);
    va_end(arguments);
}

void XString::FormatV(const char* format, va_list arguments) {
    *this = PrintfV(format, arguments).c_str();
}

bool XString::LoadString(uint32_t id) {
    *this = XString(XFindString(id));
    return !IsEmpty();
}

void XFormatStrings(XString& target, const char* format, std::span<const char* const> texts) {
    std::string result;
    for (const char* c = format; *c; ++c) {
        const auto index = *c == '%' ? MarkerIndex(c[1]) : std::nullopt;
        if (!index) {
            result += *c;
            continue;
        }
        ++c;
        if (*index >= texts.size()) {
            result += '?';
        } else if (texts[*index]) {
            result += texts[*index];
        }
    }
    target = XString(result);
}

void XFormatString1(XString& target, uint32_t formatId, const char* text) {
    FormatFromTable(target, formatId, {&text, 1});
}

void XFormatString2(XString& target, uint32_t formatId, const char* first, const char* second) {
    const char* texts[] = {first, second};
    FormatFromTable(target, formatId, texts);
}

}  // namespace kest
