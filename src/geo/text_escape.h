#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/types.h"

// Carrying any bytes in line-based text. Texts here are Windows-1252.

namespace kest {

/// Writes control characters, bytes from 127 up and '%' as "%xx" in lower case.
std::string PercentEscape(std::string_view text);

/// Accepts digits of either case. A '%' without two digits stands for itself.
std::string PercentUnescape(std::string_view text);

/// Two lower-case digits a byte.
std::string HexEncode(ByteSpan bytes);

/// Nothing unless all digits are lower-case hexadecimal. An odd last character is ignored.
std::optional<Bytes> HexDecode(std::string_view digits);

}  // namespace kest
