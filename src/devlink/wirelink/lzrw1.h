#pragma once

#include <optional>

#include "platform/base/types.h"

namespace kest::wirelink {

/// LZRW1 without its flag prefix. Empty when the result would be longer than `input`.
std::optional<Bytes> CompressLzrw1(ByteSpan input);

/// Empty unless `input` is sound and stands for exactly `length` bytes.
std::optional<Bytes> DecompressLzrw1(ByteSpan input, size_t length);

}  // namespace kest::wirelink
