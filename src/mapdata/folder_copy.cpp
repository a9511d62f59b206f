/*
 * Lists a folder tree in full and then copies it entry by entry, stopping at the first failure.
 * CopyFolderTree finishes the listing before it creates anything, so with a target inside the
 * source the new files are not copied again.
 */
#include "mapdata/folder_copy.h"

#include <algorithm>
#include <system_error>

#include "geo/folder_tree.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"

namespace kest {
namespace {

bool CopyContents(const FolderTree& tree, const Path& source, const Path& target) {
    // Resolved, so that what is there in another letter case is replaced and not doubled.
    const auto targetOf = [&](const Path& entry) { return ResolvePath(target, entry.native()); };
    const auto createFolder = [&](const Path& folder) {
        return StaysInsideFolder(folder.native()) && CreateFolders(targetOf(folder));
    };
    const auto copyFile = [&](const Path& file) {
        return StaysInsideFolder(file.native()) && FileExists(source / file) &&
               SafeCopy(source / file, targetOf(file));
    };
    // Folders come first, and in listing order, so that each parent exists before its contents.
    return CreateFolders(target) && std::ranges::all_of(tree.folders, createFolder) &&
           std::ranges::all_of(tree.files, copyFile);
}

}  // namespace

std::optional<FolderTree> ListFolderTree(const Path& folder) {
    namespace fs = std::filesystem;
    FolderTree tree;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error); !error && entry != end(entry);
         entry.increment(error)) {
        const bool isFolder = fs::is_directory(entry->symlink_status(error));
        (isFolder ? tree.folders : tree.files).push_back(entry->path().lexically_relative(folder));
    }
    // An error also ends the loop above, and a partial list is not handed out.
    if (error) return std::nullopt;
    return tree;
}

bool CopyFolderTree(const Path& source, const Path& target) {
    const auto tree = ListFolderTree(source);
    if (!tree) return false;
    // Must be asked before CopyContents, which creates `target`; otherwise a failed copy would
    // take its own folder for an older one and leave it.
    const bool existed = FolderExists(target);
    if (CopyContents(*tree, source, target)) return true;
    if (!existed) DeleteFolderTree(target);
    return false;
}

}  // namespace kest
