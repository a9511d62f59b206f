/*
 * Converts text between UTF-8, UTF-16 and Windows-1252. The TakeUtf8() and TakeUtf16() helpers
 * each remove one character from the front of a view, and the Append() overloads write one in the
 * other encoding; Widen() and Narrow() loop over these pairs. Malformed input never stops a
 * conversion: it is replaced, or, for host names, escaped so that the original bytes can be
 * restored. The Windows-1252 functions go by way of UTF-16.
 */
#include "platform/base/text_encoding.h"

#include <cstdint>

namespace kest {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogatesEnd = 0xE000;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

// The only range in which Windows-1252 differs from Latin-1.
constexpr uint8_t kSpecialFirst = 0x80;
constexpr uint8_t kSpecialEnd = 0xA0;
// Indexed by the byte less 0x80. Bytes without a character of their own, such as 0x81, stand for
// the code of the same number, so every byte can be converted there and back.
constexpr std::u16string_view kSpecials =
    u"\x20AC\x0081\x201A\x0192\x201E\x2026\x2020\x2021\x02C6\x2030\x0160\x2039\x0152\x008D\x017D"
    u"\x008F"
    u"\x0090\x2018\x2019\x201C\x201D\x2022\x2013\x2014\x02DC\x2122\x0161\x203A\x0153\x009D\x017E"
    u"\x0178";

// Replace loses the bad byte, as U+FFFD takes its place. Escape turns it into a lone low
// surrogate, 0xDC00 plus the byte, which Narrow() turns back into that byte.
enum class BadBytes { Replace, Escape };

bool IsSurrogate(char32_t c) { return c >= kHighSurrogates && c < kSurrogatesEnd; }
bool IsLowSurrogate(char32_t c) { return c >= kLowSurrogates && c < kSurrogatesEnd; }
// Bytes below 0x80 are well-formed by themselves and never need an escape, so the range starts at
// 0xDC80.
bool IsEscapedByte(char32_t c) { return c >= kLowSurrogates + 0x80 && c <= kLowSurrogates + 0xFF; }

/// Takes one character off `text`; takes nothing if it does not start with a well-formed one.
std::optional<char32_t> TakeUtf8(std::string_view& text) {
    // Indexed by length. A character written with more bytes than it needs falls below its entry
    // and is refused, such as C0 80 for zero.
    constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, kFirstSupplementary};
    const auto lead = static_cast<uint8_t>(text.front());
    // Zero marks a byte that cannot start a character: a continuation byte, or 0xF8 and above. The
    // text must not be empty here.
    const size_t length = lead < 0x80   ? 1
                          : lead < 0xC0 ? 0
                          : lead < 0xE0 ? 2
                          : lead < 0xF0 ? 3
                          : lead < 0xF8 ? 4
                                        : 0;
    if (length == 0 || length > text.size()) return std::nullopt;

    // The shift leaves the payload bits of the lead byte. For E2 82 AC these are 2; the next bytes
    // make it 0x82 and then 0x20AC.
    char32_t character = length == 1 ? lead : lead & (0x7Fu >> length);
    for (const char next : text.substr(1, length - 1)) {
        if ((next & 0xC0) != 0x80) return std::nullopt;
        character = character << 6 | (next & 0x3F);
    }
    // Encoded surrogates are refused as well, so ED B2 80 cannot pass for the escape of byte 0x80.
    // The view is shortened only after all checks, which lets the caller skip a single byte and
    // try again.
    if (character < kSmallestOfLength[length] || character > kLastCharacter ||
        IsSurrogate(character))
        return std::nullopt;
    text.remove_prefix(length);
    return character;
}

/// Takes one character, or one lone surrogate, off `text`.
char32_t TakeUtf16(std::u16string_view& text) {
    const char32_t first = text.front();
    text.remove_prefix(1);
    // A high surrogate with no low one after it is returned alone, and the unit that follows stays
    // for the next call.
    if (!IsSurrogate(first) || IsLowSurrogate(first) || text.empty() ||
        !IsLowSurrogate(text.front()))
        return first;
    const char32_t second = text.front();
    text.remove_prefix(1);
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return kFirstSupplementary + ((first - kHighSurrogates) << 10) + (second - kLowSurrogates);
}

void Append(std::u16string& text, char32_t character) {
    if (character < kFirstSupplementary) {
        text += static_cast<char16_t>(character);
    } else {
        text += static_cast<char16_t>(kHighSurrogates + ((character - kFirstSupplementary) >> 10));
        text += static_cast<char16_t>(kLowSurrogates + (character & 0x3FF));
    }
}

void Append(std::string& text, char32_t character) {
    constexpr uint8_t kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
    int trailing = character < 0x80                  ? 0
                   : character < 0x800               ? 1
                   : character < kFirstSupplementary ? 2
                                                     : 3;
    // The lead byte takes the length mark and the topmost bits, and each later byte takes six
    // more: 0x20AC has two trailing bytes and becomes E2 82 AC.
    text += static_cast<char>(kLeadBits[trailing] | character >> (6 * trailing));
    while (trailing-- > 0) text += static_cast<char>(0x80 | (character >> (6 * trailing) & 0x3F));
}

std::u16string Widen(std::string_view text, BadBytes badBytes) {
    std::u16string result;
    // Enough for any input, since no character takes more UTF-16 units than it has UTF-8 bytes.
    result.reserve(text.size());
    while (!text.empty()) {
        if (const auto character = TakeUtf8(text)) {
            Append(result, *character);
        } else {
            // Only one byte is given up at a time. E2 82 followed by `a` yields two bad bytes and
            // then the `a`.
            Append(result, badBytes == BadBytes::Escape
                               ? kLowSurrogates + static_cast<uint8_t>(text.front())
                               : kReplacement);
            text.remove_prefix(1);
        }
    }
    return result;
}

std::string Narrow(std::u16string_view text, BadBytes badBytes) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const char32_t character = TakeUtf16(text);
        // Lone surrogates that are no escaped bytes have no UTF-8 form, so they become U+FFFD in
        // either mode.
        if (badBytes == BadBytes::Escape && IsEscapedByte(character))
            result += static_cast<char>(character - kLowSurrogates);
        else
            Append(result, IsSurrogate(character) ? kReplacement : character);
    }
    return result;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) { return Widen(text, BadBytes::Replace); }

std::string Utf16ToUtf8(std::u16string_view text) { return Narrow(text, BadBytes::Replace); }

bool IsValidUtf8(std::string_view text) {
    while (!text.empty())
        if (!TakeUtf8(text)) return false;
    return true;
}

char16_t Cp1252ToUnicode(char byte) {
    const auto code = static_cast<uint8_t>(byte);
    return code >= kSpecialFirst && code < kSpecialEnd ? kSpecials[code - kSpecialFirst]
                                                       : char16_t{code};
}

std::optional<char> UnicodeToCp1252(char32_t character) {
    // Codes 0x80 to 0x9F must go through the table: U+0081 is in it, but U+0085 is not and has no
    // byte.
    if (character < kSpecialFirst || (character >= kSpecialEnd && character <= 0xFF))
        return static_cast<char>(character);
    const auto found = std::ranges::find(kSpecials, character);
    if (found == kSpecials.end()) return std::nullopt;
    return static_cast<char>(kSpecialFirst + (found - kSpecials.begin()));
}

std::u16string Cp1252ToUtf16(std::string_view text) {
    std::u16string result(text.size(), u'\0');
    std::ranges::transform(text, result.begin(), Cp1252ToUnicode);
    return result;
}

std::string Utf16ToCp1252(std::u16string_view text) {
    std::string result;
    // TakeUtf16() joins surrogate pairs, so a character beyond U+FFFF gives one question mark and
    // not two.
    result.reserve(text.size());
    while (!text.empty()) result += UnicodeToCp1252(TakeUtf16(text)).value_or('?');
    return result;
}

std::string Utf8ToCp1252(std::string_view text, std::string (*lacking)(char32_t character)) {
    // Malformed UTF-8 has become U+FFFD by now, so `lacking` is called for it too. It is called
    // for each occurrence, and its text goes into the result unchecked.
    const std::u16string units = Utf8ToUtf16(text);
    std::string result;
    result.reserve(units.size());
    for (std::u16string_view rest = units; !rest.empty();) {
        const char32_t character = TakeUtf16(rest);
        if (const std::optional<char> byte = UnicodeToCp1252(character))
            result += *byte;
        else
            result += lacking(character);
    }
    return result;
}

std::string Cp1252ToUtf8(std::string_view text) { return Utf16ToUtf8(Cp1252ToUtf16(text)); }

std::string Utf8ToCp1252(std::string_view text) { return Utf16ToCp1252(Utf8ToUtf16(text)); }

// A file name need not be valid UTF-8. The escapes let Utf16ToHostName() give back exactly the
// bytes that came in.
std::u16string HostNameToUtf16(std::string_view name) { return Widen(name, BadBytes::Escape); }

std::string Utf16ToHostName(std::u16string_view name) { return Narrow(name, BadBytes::Escape); }

}  // namespace kest
