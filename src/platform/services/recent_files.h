#pragma once

// The documents used last, newest first. The list lives in the settings file.

#include <functional>
#include <vector>

#include "platform/base/types.h"

namespace kest {

inline constexpr size_t kMaxRecentFiles = 4;

std::vector<Path> RecentFiles();

/// Moves `path` to the front, or adds it there.
void AddRecentFile(const Path& path);
void RemoveRecentFile(const Path& path);
void RemoveRecentFilesIf(const std::function<bool(const Path&)>& unwanted);

}  // namespace kest
