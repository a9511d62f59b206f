#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "objectdb/base/wide_string.h"
#include "platform/base/number_text.h"
#include "platform/base/text_encoding.h"

namespace kest::tracklane {

// The whole library is written in Orbisdb's vocabulary.
using namespace orbisdb;

inline hlvstring_t Widen(std::string_view text) { return hlvstring_t(Cp1252ToUtf16(text)); }

/// The number that `text` starts with, or 0.
inline int32_t TextToLong(std::u16string_view text) { return LeadingInt(Utf16ToCp1252(text)); }
inline double TextToDouble(std::u16string_view text) { return LeadingDouble(Utf16ToCp1252(text)); }
/// The number that `text` starts with, rounded half away from zero to a whole, or 0.
inline int32_t TextToNearestLong(std::u16string_view text) {
    const double value = TextToDouble(text);
    if (!std::isfinite(value)) return 0;
    using Limits = std::numeric_limits<int32_t>;
    return static_cast<int32_t>(
        std::lround(std::clamp<double>(value, Limits::min(), Limits::max())));
}

/// `text` in double quotes and UTF-8, for a report to the user: a name keeps every letter it has
/// on the handheld, also those that Windows-1252 lacks.
inline std::string Quoted(const hlvstring_t& text) {
    return "\"" + Utf16ToUtf8(text.view()) + "\"";
}

/// The last component of a host or handheld path, without its extension.
inline hlvstring_t BaseName(std::u16string_view path) {
    path.remove_prefix(path.find_last_of(u"/\\:") + 1);
    return hlvstring_t(path.substr(0, path.rfind(u'.')));
}

}  // namespace kest::tracklane
