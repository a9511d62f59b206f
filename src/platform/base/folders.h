#pragma once

// Where things are. All folders are absolute, without a final separator, and need not exist.

#include "platform/base/types.h"

namespace kest {

// Two layouts are found. An installation has the launcher in bin/, the other programs and the
// shared libraries in lib/kest/ and the data in share/kest/ below one prefix. The build tree, and
// an older installation, has the launcher on top and everything else in KSO_DATA/. Both may be
// moved anywhere: the folders are found from where this library lies.

/// The shared libraries and all programs but the launcher.
Path ProgramFolder();

/// The maps, grids and other data that come with the program, which the program only reads:
/// KEST_DATA_DIR if that is set, otherwise the installation's share/kest/ if there is one,
/// otherwise ProgramFolder().
Path DataFolder();

/// Where the launcher lies: bin/ of an installation, otherwise above ProgramFolder().
Path LauncherFolder();

/// The running executable.
Path ExecutablePath();

Path HomeFolder();

// The user's own files, each kind in its folder of the XDG base directories, so that every user
// of one installation has their own and the installation may be read-only.

/// Ours under $XDG_CONFIG_HOME: the settings, the preferences, the key for secrets and the
/// graphics probe's result.
Path UserConfigFolder();
/// Ours under $XDG_DATA_HOME: downloaded maps and updates, and what goes to and from a handheld.
Path UserDataFolder();
/// Ours under $XDG_STATE_HOME: the logs.
Path UserStateFolder();
/// Ours under $XDG_CACHE_HOME: copies that the program may drop at any time.
Path UserCacheFolder();

}  // namespace kest
