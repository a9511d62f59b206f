#pragma once

// Drive letters, which catalogs store and searches for discs and receivers go through. C: is the
// root of the file system. From D: on come the folders named in the settings, then the mounted
// optical and removable volumes; a volume keeps its letter while it stays mounted.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace kest {

enum class DriveType { Fixed, Removable, CdRom };

struct Drive {
    char letter = 'C';  ///< Upper case.
    DriveType type = DriveType::Fixed;
    Path root = "/";

    bool IsRemovableOrCd() const { return type != DriveType::Fixed; }
    /// "D:\"
    std::string Name() const { return {letter, ':', '\\'}; }
};

/// The drives present now, by letter, beginning with C:.
std::vector<Drive> ListDrives();

/// The drive with this letter, in either case.
std::optional<Drive> FindDrive(char letter);

/// The drive on which a host path lies: C: unless it is at or below another drive's root.
Drive DriveOf(const Path& hostPath);

/// A host path with drive letter and backslashes: "C:\home\ann\Maps". Letter case and a final
/// separator are kept. ResolvePath leads back.
std::string ToDrivePath(const Path& hostPath);

/// The optical and removable volumes in a text of the form of /proc/self/mounts, sorted by root
/// and without letters.
std::vector<Drive> RemovableMounts(std::string_view mountTable);

/// Bytes that the user may still write on the volume of `hostPath`, which must exist.
std::optional<uint64_t> FreeSpace(const Path& hostPath);

}  // namespace kest
