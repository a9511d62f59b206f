#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace kest {

/// Malformed sequences and lone surrogates become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
bool IsValidUtf8(std::string_view text);

/// Windows-1252, the text of our files and peers. All 256 bytes survive a round trip: the five
/// unassigned ones stand for the control characters of the same number.
char16_t Cp1252ToUnicode(char byte);
std::optional<char> UnicodeToCp1252(char32_t character);

/// A character that the code page lacks becomes one "?".
std::u16string Cp1252ToUtf16(std::string_view text);
std::string Utf16ToCp1252(std::u16string_view text);
std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view text);
/// Writes each character that the code page lacks as `lacking` spells it.
std::string Utf8ToCp1252(std::string_view text, std::string (*lacking)(char32_t character));

/// Host file names for interfaces that carry paths as UTF-16. Like the UTF-8 conversions, except
/// that a byte which is not UTF-8 travels as U+DC80 to U+DCFF and comes back unchanged.
std::u16string HostNameToUtf16(std::string_view name);
std::string Utf16ToHostName(std::u16string_view name);

/// A zero-terminated text that may be null.
inline std::u16string_view ViewOrEmpty(const char16_t* text) { return text ? text : u""; }

/// The text in a fixed field: up to its first zero, or all of it.
template <class Char, size_t N>
std::basic_string_view<Char> FieldText(const Char (&field)[N]) {
    return {field, std::find(field, field + N, Char{})};
}

/// Stores `text` in a fixed field, cut so that a terminator fits, and zeroes the rest.
template <class Char, size_t N>
void SetFieldText(Char (&field)[N], std::type_identity_t<std::basic_string_view<Char>> text) {
    std::fill(field + text.copy(field, N - 1), field + N, Char{});
}

}  // namespace kest
