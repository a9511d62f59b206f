/*
 * Turns arbitrary bytes into printable ASCII and back, either as text with percent escapes or as
 * plain pairs of hex digits. Both writers go through AppendHex and so share one digit table;
 * HexDecode searches that same table, while PercentUnescape parses its digits through
 * LeadingHexByte. Percent unescaping cannot fail, whereas hex decoding gives up at the first wrong
 * digit.
 */
#include "geo/text_escape.h"

#include <charconv>
#include <cstdint>

namespace kest {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

void AppendHex(std::string& text, uint8_t byte) {
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0xF];
}

/// The byte that the first two characters of `text` spell, in either case.
std::optional<uint8_t> LeadingHexByte(std::string_view text) {
    uint8_t byte = 0;
    // The length is tested first so that from_chars stays inside the text. Comparing its end
    // pointer refuses a half match: "4G" stops after one digit.
    if (text.size() < 2 ||
        std::from_chars(text.data(), text.data() + 2, byte, 16).ptr != text.data() + 2)
        return std::nullopt;
    return byte;
}

}  // namespace

std::string PercentEscape(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        const auto byte = static_cast<uint8_t>(character);
        if (byte >= ' ' && byte <= '~' && byte != '%') {
            escaped += character;
        } else {
            escaped += '%';
            AppendHex(escaped, byte);
        }
    }
    return escaped;
}

std::string PercentUnescape(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        const auto byte = text.front() == '%' ? LeadingHexByte(text.substr(1)) : std::nullopt;
        plain += byte ? static_cast<char>(*byte) : text.front();
        // Decoded bytes are not scanned again: "%2541" becomes "%41", not "A".
        text.remove_prefix(byte ? 3 : 1);
    }
    return plain;
}

std::string HexEncode(ByteSpan bytes) {
    std::string digits;
    digits.reserve(2 * bytes.size());
    for (const uint8_t byte : bytes) AppendHex(digits, byte);
    return digits;
}

std::optional<Bytes> HexDecode(std::string_view digits) {
    Bytes bytes(digits.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const size_t high = kHexDigits.find(digits[2 * i]);
        const size_t low = kHexDigits.find(digits[2 * i + 1]);
        if (high == kHexDigits.npos || low == kHexDigits.npos) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return bytes;
}

}  // namespace kest
