/*
 * Decides how a reply from the web is encoded and converts it to UTF-8. The helpers extract a
 * charset name from the header or the XML declaration, EncodingNamed maps it to one of two
 * encodings, and EncodingOf tries the sources in order. WebTextToUtf8 looks for a byte-order mark
 * before any of that.
 */
#include "online/web_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/base/ascii.h"
#include "platform/base/text_encoding.h"

namespace kest {
namespace {

enum class Encoding { kUtf8, kCp1252 };

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The labels that browsers take for each; ISO-8859-1 and ASCII among them, since servers that
/// name those send Windows-1252 all the same.
constexpr std::string_view kUtf8Names[] = {"utf-8", "utf8", "unicode-1-1-utf-8"};
constexpr std::string_view kCp1252Names[] = {
    "windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso_8859-1",
    "latin1",       "l1",     "us-ascii", "ascii",      "cp819",     "ibm819",
};

std::optional<Encoding> EncodingNamed(std::string_view name) {
    const auto named = [wanted = Trim(name)](std::string_view known) {
        return EqualsNoCase(wanted, known);
    };
    if (std::ranges::any_of(kUtf8Names, named)) return Encoding::kUtf8;
    if (std::ranges::any_of(kCp1252Names, named)) return Encoding::kCp1252;
    return std::nullopt;
}

std::string_view Unquoted(std::string_view value) {
    value = Trim(value);
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

/// The charset parameter of a Content-Type such as "text/plain; charset=UTF-8".
std::string_view CharsetOf(std::string_view contentType) {
    constexpr std::string_view kKey = "charset=";
    const std::vector<std::string_view> parts = Split(contentType, ';');
    // Part 0 is the media type itself, so the parameters start at 1.
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string_view part = Trim(parts[i]);
        if (StartsWithNoCase(part, kKey)) return Unquoted(part.substr(kKey.size()));
    }
    return {};
}

/// The encoding that `<?xml version="1.0" encoding="..."?>` at the start of `text` names.
std::string_view DeclaredInXml(std::string_view text) {
    constexpr std::string_view kKey = "encoding";
    if (!text.starts_with("<?xml")) return {};
    // Without a "?>" the find gives npos, and the whole text is searched.
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const size_t key = declaration.find(kKey);
    if (key == declaration.npos) return {};
    std::string_view value = Trim(declaration.substr(key + kKey.size()));
    if (!value.starts_with('=')) return {};
    value = Trim(value.substr(1));
    // The first character is taken as the quote, and its next occurrence ends the name: in "UTF-8"
    // standalone="yes" that is position 6, which leaves UTF-8 and drops the rest.
    const size_t close = value.empty() ? value.npos : value.find(value.front(), 1);
    return close == value.npos ? std::string_view() : Unquoted(value.substr(0, close + 1));
}

Encoding EncodingOf(std::string_view text, std::string_view contentType) {
    // An unknown name yields nothing, just as a missing one does, so the next source gets its
    // turn.
    if (const auto declared = EncodingNamed(CharsetOf(contentType))) return *declared;
    if (const auto declared = EncodingNamed(DeclaredInXml(text))) return *declared;
    // A lone byte E9 at the end of a text is not valid UTF-8, so it is read as the Windows-1252
    // "é".
    return IsValidUtf8(text) ? Encoding::kUtf8 : Encoding::kCp1252;
}

}  // namespace

std::string WebTextToUtf8(std::string_view text, std::string_view contentType) {
    const bool marked = text.starts_with(kByteOrderMark);
    if (marked) text.remove_prefix(kByteOrderMark.size());
    if (!marked && EncodingOf(text, contentType) == Encoding::kCp1252) return Cp1252ToUtf8(text);
    // Valid text is copied as it is; only malformed text takes the way through UTF-16, which
    // replaces the bad bytes.
    return IsValidUtf8(text) ? std::string(text) : Utf16ToUtf8(Utf8ToUtf16(text));
}

}  // namespace kest
