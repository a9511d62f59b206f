#pragma once

#include <string_view>

#include "platform/base/types.h"

namespace kest {

/// The folder that a package means by "the system folder". There is none unless it is set.
inline constexpr char kSystemFolderSetting[] = "Updates/SystemFolder";

/// Applies the "attempt" rules of a package's `header`, of which the last may create the folder.
/// Empty when no rule gives a folder that holds the package's prerequisite.
Path FindInstallFolder(std::string_view header, const Path& dataFolder);

}  // namespace kest
