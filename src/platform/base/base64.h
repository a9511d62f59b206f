#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace kest {

// Both need libcrypto (see crypto_library.h), and fail without it.

/// Standard Base64 with padding, on one line.
std::optional<std::string> ToBase64(ByteSpan bytes);

/// Takes exactly what ToBase64 gives.
std::optional<Bytes> FromBase64(std::string_view text);

}  // namespace kest
