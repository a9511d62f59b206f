#pragma once

// How archives, documents and catalogs store counts and string lengths. A `Source` has ReadU8,
// ReadU16 and ReadU32; a `Sink` has WriteU8, WriteU16 and WriteU32.

#include <cstdint>

namespace kest::archive_encoding {

inline constexpr uint8_t kEscape8 = 0xFF;
inline constexpr uint16_t kEscape16 = 0xFFFF;
inline constexpr uint16_t kWideMarker = 0xFFFE;

struct StringLength {
    uint32_t characters = 0;
    bool wide = false;  ///< The characters are 16-bit units.
};

/// 16 bits, or 0xFFFF and 32 bits.
template <class Source>
uint32_t ReadCount(Source& source) {
    const uint16_t count = source.ReadU16();
    return count == kEscape16 ? source.ReadU32() : count;
}

template <class Sink>
void WriteCount(Sink& sink, uint32_t count) {
    if (count < kEscape16) {
        sink.WriteU16(static_cast<uint16_t>(count));
    } else {
        sink.WriteU16(kEscape16);
        sink.WriteU32(count);
    }
}

/// 8 bits, or 0xFF and 16 bits, or 0xFF, 0xFFFF and 32 bits. In front of the length of a wide
/// string stand 0xFF and 0xFFFE.
template <class Source>
StringLength ReadStringLength(Source& source) {
    for (bool wide = false;; wide = true) {
        const uint8_t small = source.ReadU8();
        if (small != kEscape8) return {small, wide};
        const uint16_t medium = source.ReadU16();
        if (medium == kEscape16) return {source.ReadU32(), wide};
        if (medium != kWideMarker || wide) return {medium, wide};
    }
}

template <class Sink>
void WriteStringLength(Sink& sink, uint32_t length) {
    if (length < kEscape8) return sink.WriteU8(static_cast<uint8_t>(length));
    sink.WriteU8(kEscape8);
    if (length < kWideMarker) return sink.WriteU16(static_cast<uint16_t>(length));
    sink.WriteU16(kEscape16);
    sink.WriteU32(length);
}

}  // namespace kest::archive_encoding
