#pragma once

// Letter case and white space as ASCII knows them, whatever the locale. Other characters are
// left as they are.

#include <string>
#include <string_view>
#include <vector>

namespace kest {

constexpr bool IsAsciiDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiUpper(int c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLower(int c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiLetter(int c) { return IsAsciiUpper(c) || IsAsciiLower(c); }
constexpr bool IsAsciiAlnum(int c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
constexpr bool IsAsciiSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <std::integral Char>
constexpr Char AsciiLower(Char c) {
    return IsAsciiUpper(c) ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <std::integral Char>
constexpr Char AsciiUpper(Char c) {
    return IsAsciiLower(c) ? static_cast<Char>(c - 'a' + 'A') : c;
}

std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);
std::u16string AsciiLower(std::u16string_view text);
std::u16string AsciiUpper(std::u16string_view text);

/// Negative, zero or positive, comparing the lower-case forms as unsigned values.
int CompareNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::u16string_view a, std::u16string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

/// Orders the keys of a map or set without regard to case.
struct LessNoCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return CompareNoCase(a, b) < 0;
    }
    bool operator()(std::u16string_view a, std::u16string_view b) const {
        return CompareNoCase(a, b) < 0;
    }
};

/// `text` without white space at either end.
std::string_view Trim(std::string_view text);

/// The fields between separators, empty ones included; none for an empty text.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// File name matching without regard to case: "*" is any run of characters, "?" is one, and a
/// final ".*" also matches a name without a point.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace kest
