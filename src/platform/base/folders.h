#pragma once

// Where things are. All folders are absolute, without a final separator, and need not exist.

#include "platform/base/types.h"

namespace kest {

/// KSO_DATA of this installation, with the shared libraries and all programs but the launcher.
Path ProgramFolder();

/// Maps, grids and preferences: KEST_DATA_DIR if that is set, otherwise ProgramFolder().
Path DataFolder();

/// The running executable.
Path ExecutablePath();

Path HomeFolder();
/// Ours under the XDG configuration folder: the settings and the key for secrets.
Path UserConfigFolder();
/// Ours under the XDG data folder.
Path UserDataFolder();

}  // namespace kest
