#pragma once

#include <sys/types.h>

#include <QString>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/types.h"

namespace kest {

/// `folder` as text with a trailing slash; empty for an empty path.
QString FolderText(const Path& folder);
/// Whether both name the same folder, letter case and a final separator aside.
bool IsSameFolder(const Path& a, const Path& b);

/// The entries of `folder` that match a wildcard pattern, sorted by name.
std::vector<Path> ListSubfolders(const Path& folder, std::string_view pattern = "*");
std::vector<Path> ListFiles(const Path& folder, std::string_view pattern = "*");

/// Keeps a walk through folders from going round in symbolic links.
class CVisitedFolders {
public:
    /// True the first time that an existing folder is entered, by whatever path.
    bool Enter(const Path& folder);

private:
    std::set<std::pair<dev_t, ino_t>> m_visited;
};

/// The first folder called `name`, in any case, on a depth-first walk below `folder`.
Path FindFolderIn(const Path& folder, std::string_view name);

}  // namespace kest
