#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kest {

/// A 16-byte identifier, held as it is stored: the first three groups of its text form are
/// little-endian. Compared byte by byte; all zero means "none".
struct Guid {
    std::array<uint8_t, 16> bytes{};

    /// A random (version 4) identifier.
    static Guid Create();
    /// From four 32-bit words, each stored little-endian.
    static Guid FromWords(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth);
    /// Reads the form of ToString in either letter case, with or without braces.
    static std::optional<Guid> Parse(std::string_view text);

    bool IsNull() const { return *this == Guid{}; }
    /// The 32-bit word `index` (0 to 3).
    uint32_t Word(size_t index) const;
    /// "00112233-4455-6677-8899-AABBCCDDEEFF"
    std::string ToString() const;

    auto operator<=>(const Guid&) const = default;
};

/// Fills `bytes` from the kernel's cryptographic generator.
void FillRandom(std::span<uint8_t> bytes);

}  // namespace kest
