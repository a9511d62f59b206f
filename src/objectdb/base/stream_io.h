#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "objectdb/base/stream.h"

// Whole values through a stream. Every function answers false when the stream fails or moves
// fewer bytes than the value has.

namespace kest::orbisdb {

static_assert(std::endian::native == std::endian::little,
              "numbers and UTF-16 text go to streams as they lie in memory");

bool ReadExactly(hlvCSeqStream& stream, void* data, uint32_t count);
bool WriteExactly(hlvCSeqStream& stream, const void* data, uint32_t count);

/// Reads `count` bytes where the count itself came from the stream: memory grows only with the
/// bytes that really arrive. False for a negative count.
bool ReadCounted(hlvCSeqStream& stream, int64_t count, std::vector<uint8_t>& bytes);

template <typename... Numbers>
requires(std::is_arithmetic_v<Numbers>&&...) bool ReadNumbers(hlvCSeqStream& stream,
                                                              Numbers&... numbers) {
    return (ReadExactly(stream, &numbers, sizeof numbers) && ...);
}

template <typename... Numbers>
requires(std::is_arithmetic_v<Numbers>&&...) bool WriteNumbers(hlvCSeqStream& stream,
                                                               Numbers... numbers) {
    return (WriteExactly(stream, &numbers, sizeof numbers) && ...);
}

}  // namespace kest::orbisdb
