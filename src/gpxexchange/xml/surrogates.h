/*
 * Converts between code points and UTF-16 units, where a character from U+10000 on takes a pair.
 */
#pragma once

#include <string>

namespace kest::tracklane {

constexpr char32_t kFirstPairedCharacter = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

constexpr bool IsHighSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xD800; }
constexpr bool IsLowSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xDC00; }

// Each half gives ten bits: 0xD83D and 0xDE00 give 0x3D << 10 | 0x200 = 0xF600, and adding 0x10000
// makes U+1F600.
constexpr char32_t JoinSurrogates(char16_t high, char16_t low) {
    return kFirstPairedCharacter + ((high & 0x3FF) << 10 | (low & 0x3FF));
}

/// Appends one or two units; U+FFFD for a number that is beyond Unicode.
inline void AppendCharacter(std::u16string& text, char32_t character) {
    if (character < kFirstPairedCharacter) {
        text += static_cast<char16_t>(character);
    } else if (character <= kLastCharacter) {
        // Leaves at most 20 bits, ten for each half.
        character -= kFirstPairedCharacter;
        text += static_cast<char16_t>(0xD800 | character >> 10);
        text += static_cast<char16_t>(0xDC00 | (character & 0x3FF));
    } else {
        text += u'\uFFFD';
    }
}

}  // namespace kest::tracklane
