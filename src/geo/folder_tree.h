#pragma once

#include "platform/base/types.h"

// These take either separator and any letter case, with or without a final separator.

namespace kest {

/// Deletes the folder and everything in it, stopping at the first failure. Symbolic links are
/// removed, never followed. An empty path, the root and a path that is itself a link are refused.
bool DeleteFolderTree(const Path& folder);

/// Creates the folder and those above it. True when it exists afterwards.
bool CreateFolderPath(const Path& folder);

/// False also for a folder that does not exist.
bool IsFolderNonEmpty(const Path& folder);

}  // namespace kest
