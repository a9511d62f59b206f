#pragma once

// Protection for passwords in files that get copied around. The cipher is AES-256-GCM; the key is
// random, made on first use, and lies in a file that only the user can read.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace kest {

Path SecretKeyPath();

/// Base64 of nonce, ciphertext and tag; different each time. Empty if no key can be had.
std::optional<std::string> ProtectSecret(std::string_view secret);

/// Empty if `stored` was changed, or made with another key.
std::optional<std::string> UnprotectSecret(std::string_view stored);

}  // namespace kest
