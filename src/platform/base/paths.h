#pragma once

// Stored names are written for a file system that ignores case and has drive letters and
// backslashes. This is the one place that turns them into host paths.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace kest {

/// The host path for `stored`, which may use either separator, any ASCII letter case and a drive
/// letter. What exists gets its real spelling, and an exact match wins. What does not exist stays
/// as given, so the result also serves to create a file. A final separator is kept. Empty for a
/// drive that is not present. Any thread may call it.
Path ResolvePath(std::string_view stored);

/// The same for a name below a host folder: `ResolvePath(DataFolder(), "PDF\\KESTHELP.PDF")`.
/// Names from outside must pass StaysInsideFolder first.
Path ResolvePath(const Path& folder, std::string_view relative);

/// ResolvePath in the data folder.
Path DataFile(std::string_view relative);

/// `name` in `folder`, which is created for its owner alone if it is missing, for a file that the
/// program is about to write there: `UserFile(UserStateFolder(), "KestNetworkLog.txt")`.
Path UserFile(const Path& folder, std::string_view name);

constexpr bool IsSeparator(char c) { return c == '/' || c == '\\'; }
bool HasDriveLetter(std::string_view stored);

/// What follows the last separator of either kind, and what stands before that name.
std::string_view FileNamePart(std::string_view stored);
std::string_view FolderPart(std::string_view stored);

/// Whether `relative` names something below the folder it is joined to: it is not empty or
/// absolute, and has no drive letter, ".." or zero byte.
bool StaysInsideFolder(std::string_view relative);

/// These follow links and answer false on any error.
bool FileExists(const Path& path);
bool FolderExists(const Path& path);

/// Creates the folder and those above it. True if it exists afterwards; sets the last error.
bool CreateFolders(const Path& folder);
/// The same, but each folder that it makes is its owner's alone (mode 0700), as the XDG base
/// directories ask of the folders of a user's own files; a folder that exists keeps its mode.
bool CreatePrivateFolders(const Path& folder);

/// The names in `folder` that match a wildcard pattern, without "." and "..", sorted without
/// regard to case. Empty if the folder cannot be read.
std::vector<std::string> ListFolder(const Path& folder, std::string_view pattern = "*");

}  // namespace kest
