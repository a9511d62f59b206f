/*
 * Lists the folders or files in a folder by wildcard, compares folders, and searches for a folder
 * by name. The search shares one CVisitedFolders through its recursion, which ends it when links
 * form a loop.
 */
#include "mapdata/folder_walk.h"

#include <string>

#include <sys/stat.h>

#include "platform/base/ascii.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

std::vector<Path> ListEntries(const Path& folder, std::string_view pattern,
                              bool (*isWanted)(const Path&)) {
    std::vector<Path> entries;
    for (const std::string& name : ListFolder(folder, pattern)) {
        if (isWanted(folder / name)) entries.push_back(folder / name);
    }
    return entries;
}

Path FindFolderIn(const Path& folder, std::string_view name, CVisitedFolders& visited) {
    if (!visited.Enter(folder)) return {};
    for (const Path& subfolder : ListSubfolders(folder)) {
        // Goes deep before wide: a match below an earlier subfolder wins over a later subfolder of
        // that name.
        if (EqualsNoCase(subfolder.filename().native(), name)) return subfolder;
        if (Path found = FindFolderIn(subfolder, name, visited); !found.empty()) return found;
    }
    return {};
}

}  // namespace

QString FolderText(const Path& folder) { return FromPath(folder / ""); }

// Works on the text alone: "/maps/./a" equals "/Maps/a/", but a link and its target differ.
bool IsSameFolder(const Path& a, const Path& b) {
    return EqualsNoCase((a / "").lexically_normal().native(), (b / "").lexically_normal().native());
}

std::vector<Path> ListSubfolders(const Path& folder, std::string_view pattern) {
    return ListEntries(folder, pattern, FolderExists);
}

std::vector<Path> ListFiles(const Path& folder, std::string_view pattern) {
    return ListEntries(folder, pattern, FileExists);
}

bool CVisitedFolders::Enter(const Path& folder) {
    struct stat status {};
    // stat follows links, so a link has the device and inode of its target and counts as the same
    // folder. A folder that cannot be examined is refused like one already visited.
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           m_visited.emplace(status.st_dev, status.st_ino).second;
}

Path FindFolderIn(const Path& folder, std::string_view name) {
    CVisitedFolders visited;
    return FindFolderIn(folder, name, visited);
}

}  // namespace kest
