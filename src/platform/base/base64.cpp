/*
 * Converts between bytes and Base64 text in groups of three bytes and four digits. Each group
 * passes through a 24-bit number with its first byte on top. Decoding refuses bad input with an
 * empty optional, and checks padded text by encoding the result again with ToBase64.
 */
#include "platform/base/base64.h"

#include <algorithm>

namespace kest {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::optional<uint8_t> Base64DigitValue(char digit) {
    const size_t value = kAlphabet.find(digit);
    if (value == kAlphabet.npos) return std::nullopt;
    return static_cast<uint8_t>(value);
}

// One byte fills two digits, two bytes fill three, hence "i <= count". The byte 0x4D makes the
// group 0x4D0000, whose digits 19 and 16 give "TQ==". The result points into `characters`, so the
// next call with that buffer overwrites it.
std::string_view Base64Group(uint32_t group, int count, char (&characters)[4]) {
    for (int i = 0; i < 4; ++i)
        characters[i] = i <= count ? kAlphabet[group >> (18 - 6 * i) & 0x3F] : '=';
    return {characters, 4};
}

std::string ToBase64(ByteSpan bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    char characters[4];
    for (size_t start = 0; start < bytes.size(); start += 3) {
        const int count = static_cast<int>(std::min<size_t>(3, bytes.size() - start));
        uint32_t group = 0;
        for (int i = 0; i < 3; ++i)
            group = group << 8 | (i < count ? bytes[start + static_cast<size_t>(i)] : 0);
        text += Base64Group(group, count, characters);
    }
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t start = 0; start < text.size(); start += 4) {
        const bool last = start + 4 == text.size();
        const size_t digits = last ? 4 - padding : 4;
        uint32_t group = 0;
        for (size_t i = 0; i < 4; ++i) {
            // Padding counts as zero only in the places found above; an "=" anywhere else has no
            // digit value and fails.
            const std::optional<uint8_t> value =
                i < digits ? Base64DigitValue(text[start + i]) : uint8_t{0};
            if (!value) return std::nullopt;
            group = group << 6 | *value;
        }
        // Digits yield one byte fewer than their number. "TR==" also decodes to 0x4D, but encodes
        // back as "TQ==" and is refused below.
        for (size_t i = 0; i + 1 < digits; ++i) bytes.push_back(group >> (16 - 8 * i) & 0xFF);
    }
    // Bits of the last digit that no byte takes must be clear, so that each text has one form.
    if (padding > 0 && ToBase64(bytes) != text) return std::nullopt;
    return bytes;
}

}  // namespace kest
