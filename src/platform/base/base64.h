#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace kest {

/// Standard Base64 with padding, on one line.
std::string ToBase64(ByteSpan bytes);

/// Takes exactly what ToBase64 gives: no white space, padding only at the end.
std::optional<Bytes> FromBase64(std::string_view text);

// The steps of both, for codecs that write while they read.

/// The value of one digit of the alphabet, or nothing for any other character, padding included.
std::optional<uint8_t> Base64DigitValue(char digit);

/// The four characters of a group that holds `count` (1 to 3) bytes in the high bits of
/// `group`'s low 24; a group of fewer than three bytes ends in padding.
std::string_view Base64Group(uint32_t group, int count, char (&characters)[4]);

}  // namespace kest
