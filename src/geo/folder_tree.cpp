#include "geo/folder_tree.h"

#include <system_error>

#include "platform/base/paths.h"

namespace kest {

bool DeleteFolderTree(const Path& folder) {
    Path path = ResolvePath(folder.native());
    // With a final separator the system would look through a link.
    if (!path.has_filename()) path = path.parent_path();
    std::error_code error;
    if (!path.has_relative_path() || !is_directory(symlink_status(path, error))) return false;
    remove_all(path, error);
    return !error;
}

bool CreateFolderPath(const Path& folder) { return CreateFolders(ResolvePath(folder.native())); }

bool IsFolderNonEmpty(const Path& folder) {
    return !ListFolder(ResolvePath(folder.native())).empty();
}

}  // namespace kest
