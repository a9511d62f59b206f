#pragma once

#include <cstdint>

namespace kest {

constexpr bool HasAnyBits(uint32_t value, uint32_t mask) { return (value & mask) != 0; }

}  // namespace kest
