#pragma once

#include <string_view>

#include "platform/base/types.h"

// What the fuzz targets share. Each target is one reader's entry point, called on the input as the
// program calls it on bytes from a file, a peer or a server.

namespace kest::fuzz {

/// Writes `bytes` to a file called `name` in this process's private folder and returns its path,
/// for the readers that take a path. Each call replaces what the last one wrote.
Path WriteInput(ByteSpan bytes, std::string_view name);

}  // namespace kest::fuzz
