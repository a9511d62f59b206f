#pragma once

#include <optional>
#include <vector>

#include "platform/base/types.h"

namespace kest {

/// Everything below a folder, relative to it. A folder comes before its contents.
struct FolderTree {
    std::vector<Path> folders;
    std::vector<Path> files;
};

/// Nothing if any part cannot be listed. Links are not followed, and count as files.
std::optional<FolderTree> ListFolderTree(const Path& folder);

/// Copies the contents of `source` into `target`, which is created with its parents, over any
/// files of the same names. True only when everything was copied. After a failure, a `target`
/// that did not exist before is removed again, so that it never passes for a complete copy.
bool CopyFolderTree(const Path& source, const Path& target);

}  // namespace kest
