#pragma once

#include <cstdint>

namespace kest {

/// True when `value` has any of the bits of `mask`: a level of a quad, for instance, against the
/// levels that a catalog takes.
constexpr bool HasAnyBits(uint32_t value, uint32_t mask) { return (value & mask) != 0; }

}  // namespace kest
