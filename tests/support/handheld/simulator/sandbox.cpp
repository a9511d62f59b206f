/*
 * Turns a device path into a host path below one root folder, and measures free space as a set
 * capacity minus the sizes of the files under that root.
 */
#include "support/handheld/simulator/sandbox.h"

#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/base/text_encoding.h"

namespace kest::test::handheld {

Sandbox::Sandbox(Path root) : m_root(std::move(root)) {
    for (const char* folder : {"Internal/Database", "Internal/Maps", "SDCard", "Temp"})
        CreateFolders(m_root / folder);
}

Path Sandbox::Resolve(std::u16string_view devicePath) const {
    std::string relative = Utf16ToUtf8(devicePath);
    relative.erase(0, relative.find_first_not_of("\\/"));
    // For a path of slashes alone the search finds nothing, and npos + 1 wraps to 0, so the erase
    // stays in range.
    relative.erase(relative.find_last_not_of("\\/") + 1);
    if (relative.empty()) return m_root;
    const Path path = StaysInsideFolder(relative) ? ResolvePath(m_root, relative) : Path();
    if (FolderExists(path.parent_path())) return path;
    SetLastError(kErrorPathNotFound);
    return {};
}

uint64_t Sandbox::UsedSpace() const {
    uint64_t used = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root, error))
        if (const uint64_t size = entry.file_size(error); !error) used += size;
    return used;
}

// The cap keeps the unsigned subtraction from wrapping: a capacity of 100 with 120 used gives 0.
uint64_t Sandbox::FreeSpace() const { return m_capacity - std::min(m_capacity, UsedSpace()); }

}  // namespace kest::test::handheld
