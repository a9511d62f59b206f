/*
 * Creates temporary files under recognisable names and later removes those whose owner is gone. An
 * flock on the open file marks it as in use; the kernel drops that lock when the last descriptor
 * closes, also when the program is killed, so a sweep that gets the lock has found a leftover.
 * WorkFileBeside builds the names and IsWorkFileName recognises them, so both must agree on the
 * form.
 */
#include "platform/base/work_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/base/guid.h"
#include "platform/base/number_text.h"

namespace kest {
namespace {

constexpr std::string_view kPrefix = ".kest-";
constexpr size_t kRandomBytes = 6;
constexpr size_t kDigits = 2 * kRandomBytes;

// Tries again only after a signal. Any other failure ends the loop silently, and the caller keeps
// its descriptor.
void Claim(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EINTR) {
    }
}

/// Every name of `folder`, or none if it cannot be read.
std::vector<std::string> NamesIn(const Path& folder) {
    std::vector<std::string> names;
    DIR* const listing = ::opendir(folder.c_str());
    if (!listing) return names;
    while (const dirent* entry = ::readdir(listing)) names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

/// Removes `path` if it is a file that no running program has claimed.
void RemoveUnclaimed(const Path& path) {
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from waiting at a FIFO
    // that has no writer.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {
    }, named{};
    if (!fd || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(fd.Get(), &opened) != 0 ||
        !S_ISREG(opened.st_mode))
        return;
    // The name must still be the file that was found free.
    if (::lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev)
        ::unlink(path.c_str());
}

void RemoveFiles(const Path& folder, std::initializer_list<std::string_view> endings) {
    for (const std::string& name : NamesIn(folder)) {
        // This test comes first, so a temporary file must pass the lock check even if `endings`
        // lists ".tmp" too.
        if (IsWorkFileName(name, kTemporaryEnding)) {
            RemoveUnclaimed(folder / name);
        } else if (std::ranges::any_of(endings,
                                       [&](auto ending) { return IsWorkFileName(name, ending); })) {
            struct stat status {};
            if (::lstat((folder / name).c_str(), &status) == 0 && S_ISREG(status.st_mode))
                ::unlink((folder / name).c_str());
        }
    }
}

}  // namespace

Path WorkFileBeside(const Path& target, std::string_view ending) {
    std::array<uint8_t, kRandomBytes> random{};
    FillRandom(random);
    return target.parent_path() / (std::string(kPrefix) + ToHex(random) + std::string(ending));
}

bool IsWorkFileName(std::string_view name, std::string_view ending) {
    // For ".tmp" the length must be 6 + 12 + 4 = 22, so prefix, digits and ending cannot overlap.
    if (name.size() != kPrefix.size() + kDigits + ending.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(ending))
        return false;
    const std::string_view digits = name.substr(kPrefix.size(), kDigits);
    return std::ranges::all_of(
        digits, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

UniqueFd CreateTemporaryFile(const Path& path, mode_t mode) {
    const Path folder = path.has_parent_path() ? path.parent_path() : ".";
    UniqueFd fd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (fd) {
        Claim(fd.Get());
        const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return fd;
    }
    // Reached when there can be no nameless file here or linking it failed. Reset closes the
    // nameless file, which vanishes with its descriptor. O_EXCL fails on an existing `path`, and
    // the result is then empty.
    fd.Reset(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd) Claim(fd.Get());
    return fd;
}

void RemoveLeftoverTemporaryFiles(const Path& folder) {
    static std::mutex mutex;
    static std::set<Path> looked;
    {
        const std::scoped_lock lock(mutex);
        // The folder is entered before the sweep, so a second caller returns at once, perhaps
        // while the first is still removing files.
        if (!looked.insert(folder.empty() ? "." : folder).second) return;
    }
    RemoveFiles(folder.empty() ? "." : folder, {});
}

void RemoveLeftoverWorkFiles(const Path& folder, std::initializer_list<std::string_view> endings) {
    RemoveFiles(folder, endings);
}

}  // namespace kest
