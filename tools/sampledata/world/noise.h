#pragma once

#include <cstdint>

#include "sampledata/world/geometry.h"

// Randomness that depends on nothing but its arguments, so every run makes the same world.

namespace kest::sample {

inline uint32_t Hash(int a, int b, int seed) {
    uint32_t bits =
        uint32_t(a) * 0x9E3779B1u + uint32_t(b) * 0x85EBCA77u + uint32_t(seed) * 0xC2B2AE3Du;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
    bits = (bits ^ bits >> 13) * 0x297A2D39u;
    return bits ^ bits >> 16;
}

/// In [0, 1).
inline double Random(int a, int b, int seed) { return Hash(a, b, seed) / 4294967296.0; }

/// Up to half a unit in each direction.
inline Vec Jitter(int a, int b, int seed) {
    return {Random(a, b, seed) - 0.5, Random(b, a, ~seed) - 0.5};
}

/// A smooth field of about -1 to 1 whose bumps are about `size` across.
inline double Noise(Vec point, double size, int seed) {
    // The lattice is turned, so that no feature lines up with the edges of a sheet.
    constexpr double kPositive = 1 << 20;
    const double x = (0.8 * point.x + 0.6 * point.y) / size + 0.37 * seed + kPositive;
    const double y = (0.8 * point.y - 0.6 * point.x) / size + 0.61 * seed + kPositive;
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    const double u = x - column;
    const double v = y - row;
    const auto corner = [&](int right, int up) {
        const uint32_t bits = Hash(column + right, row + up, seed);
        return (static_cast<int16_t>(bits) * (u - right) +
                static_cast<int16_t>(bits >> 16) * (v - up)) /
               16384;
    };
    const double across = u * u * (3 - 2 * u);
    return Mix(Mix(corner(0, 0), corner(1, 0), across), Mix(corner(0, 1), corner(1, 1), across),
               v * v * (3 - 2 * v));
}

}  // namespace kest::sample
