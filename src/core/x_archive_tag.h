#pragma once

// How object archives refer to what they hold. Classes and objects share one numbering; a
// reference is a 16-bit tag, or a marker and then a 32-bit tag when the number does not fit, and a
// set class bit makes it a class's number. A new class is announced by a marker of its own.

#include <cstdint>

namespace kest::archive_tag {

inline constexpr uint32_t kClassBit = 0x80000000;
inline constexpr uint16_t kShortClassBit = 0x8000;
/// A 32-bit tag follows.
inline constexpr uint16_t kBigIndexMarker = 0x7FFF;
/// The description of a class that has no number yet follows.
inline constexpr uint16_t kNewClassMarker = 0xFFFF;

/// The 32-bit form of `shortTag`, which is not kNewClassMarker. After kBigIndexMarker,
/// `readBigTag()` reads the tag that follows.
template <typename ReadBigTag>
uint32_t Widen(uint16_t shortTag, ReadBigTag readBigTag) {
    if (shortTag == kBigIndexMarker) return readBigTag();
    if (shortTag & kShortClassBit) return kClassBit | (shortTag & ~kShortClassBit);
    return shortTag;
}

}  // namespace kest::archive_tag
