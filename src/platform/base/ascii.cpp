/*
 * Folds, compares, trims, splits and matches text by ASCII rules alone, for char strings and in
 * part for UTF-16. The case-blind comparisons all end in CompareFolded, which folds one character
 * pair at a time and so allocates nothing. Wildcard matching first settles the special ending ".*"
 * and then runs a matcher that knows only stars and question marks. Trim and Split return views
 * into the caller's text, which must outlive them.
 */
#include "platform/base/ascii.h"

#include <algorithm>

namespace kest {
namespace {

template <class Char>
std::basic_string<Char> Mapped(std::basic_string_view<Char> text, Char (*map)(Char)) {
    std::basic_string<Char> result(text);
    for (Char& c : result) c = map(c);
    return result;
}

template <class Char>
int CompareFolded(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    using Unsigned = std::make_unsigned_t<Char>;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        // Without the unsigned cast, characters above 0x7F would sort before the letters wherever
        // char is signed.
        const int difference =
            static_cast<Unsigned>(AsciiLower(a[i])) - static_cast<Unsigned>(AsciiLower(b[i]));
        if (difference != 0) return difference;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

// Matching "abcbd" against "*bd", the star first takes nothing, then "a", then "ab", where "b"
// fits but "c" is not "d". It goes on to "abc", after which "bd" fits and the name is used up.
bool MatchesLiterally(std::string_view name, std::string_view pattern) {
    // On a mismatch only the latest star needs another try, which keeps this quadratic at worst.
    size_t afterStar = std::string_view::npos;
    size_t starEnd = 0;
    size_t p = 0;
    for (size_t n = 0; n < name.size();) {
        if (p < pattern.size() && pattern[p] == '*') {
            afterStar = ++p;
            starEnd = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (afterStar != std::string_view::npos) {
            p = afterStar;
            // The star takes one more character, and matching resumes right behind it.
            n = ++starEnd;
        } else {
            return false;
        }
    }
    // The name is used up here, so only stars may remain: "a" matches "a**" but not "a?".
    return pattern.find_first_not_of('*', p) == std::string_view::npos;
}

}  // namespace

std::string AsciiLower(std::string_view text) { return Mapped(text, AsciiLower<char>); }
std::string AsciiUpper(std::string_view text) { return Mapped(text, AsciiUpper<char>); }
std::u16string AsciiLower(std::u16string_view text) { return Mapped(text, AsciiLower<char16_t>); }
std::u16string AsciiUpper(std::u16string_view text) { return Mapped(text, AsciiUpper<char16_t>); }

int CompareNoCase(std::string_view a, std::string_view b) { return CompareFolded(a, b); }
int CompareNoCase(std::u16string_view a, std::u16string_view b) { return CompareFolded(a, b); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareFolded(a, b) == 0;
}
bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && CompareFolded(a, b) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // substr stops at the end of a short text, whose size then differs from the prefix.
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    // The size test must come first, or the subtraction below would wrap and substr would throw.
    return text.size() >= suffix.size() &&
           EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    if (text.empty()) return fields;
    // With "<=", a separator at the very end still yields its empty field: "a," gives "a" and "".
    // After the last field, start is size + 1, which ends the loop.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    constexpr std::string_view kAnyExtension = ".*";
    if (pattern.ends_with(kAnyExtension) && name.find('.') == std::string_view::npos)
        pattern.remove_suffix(kAnyExtension.size());
    return MatchesLiterally(name, pattern);
}

}  // namespace kest
