/*
 * Tells whether a file would still be there after a power cut, by watching the process's own
 * calls. The C functions at the end replace the library's: they do the real work, then note new
 * names and successful syncs in one shared Disk, under its mutex. DiskWatch clears those notes,
 * switches the noting on and off and compares them with the file system. It can also make syncs
 * below a path fail. Without a watch, the calls just pass through.
 */
#include "support/disk_watch.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace kest::test {
namespace {

// Identifies a file by device and inode, not by path, so a file synced under a temporary name is
// still known after its rename.
struct FileKey {
    dev_t device = 0;
    ino_t inode = 0;
    auto operator<=>(const FileKey&) const = default;
};

/// What a file was when it was last synced.
struct SyncedContent {
    off_t size = 0;
    timespec modified{};
};

struct Disk {
    std::mutex mutex;
    std::map<FileKey, SyncedContent> files;
    /// The step at which each folder was last synced.
    std::map<FileKey, uint64_t> folders;
    /// The step at which each name was made in its folder.
    std::map<std::pair<FileKey, std::string>, uint64_t> names;
    // Counts name and folder events together, so that comparing two steps tells which came first.
    uint64_t step = 0;
    Path failingPath;
    // The errno that matching syncs fail with; 0 lets them all through.
    int failure = 0;
    int failedSyncs = 0;
};

/// Never destroyed, so that a sync on another thread may outlive a watch or the process's exit.
Disk& TheDisk() {
    static Disk& disk = *new Disk;
    return disk;
}
// Atomic because the replaced functions read it on any thread without the mutex.
std::atomic<bool> watching = false;

/// The disk while a watch lives.
Disk* Watched() { return watching ? &TheDisk() : nullptr; }

template <typename Function>
Function* Real(const char* name) {
    // RTLD_NEXT looks past this definition; a plain lookup could find the replacement itself and
    // recurse.
    void* function = dlsym(RTLD_NEXT, name);
    if (!function) std::abort();
    return reinterpret_cast<Function*>(function);
}

std::optional<struct stat> StatusOf(const Path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return status;
}

FileKey KeyOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

/// The path of an open file or folder; the working folder for AT_FDCWD.
Path PathOf(int fd) {
    if (fd == AT_FDCWD) return std::filesystem::current_path();
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    return length > 0 ? Path(std::string(target, static_cast<size_t>(length))) : Path();
}

Path AbsolutePath(int folderFd, const char* path) {
    Path absolute = Path(path).is_absolute() ? Path(path) : PathOf(folderFd) / path;
    absolute = absolute.lexically_normal();
    // A path that ends in a slash has no file name: "/a/b/" becomes "/a/b", so that the noted name
    // is "b".
    return absolute.has_filename() ? absolute : absolute.parent_path();
}

void NameMade(int folderFd, const char* path) {
    Disk* const disk = Watched();
    if (!disk) return;
    const Path made = AbsolutePath(folderFd, path);
    // The folder is noted by its identity, so different paths to it lead to the same entry.
    const std::optional<struct stat> folder = StatusOf(made.parent_path());
    if (!folder) return;
    const std::scoped_lock lock(disk->mutex);
    // Making a name again gives it a newer step, so an earlier sync of the folder no longer covers
    // it.
    disk->names[{KeyOf(*folder), made.filename()}] = ++disk->step;
}

int Sync(int fd, int (*real)(int)) {
    Disk* const disk = Watched();
    if (!disk) return real(fd);
    {
        const std::scoped_lock lock(disk->mutex);
        if (disk->failure != 0) {
            const Path synced = PathOf(fd);
            // Compares whole path components: a failing path "/a/b" matches "/a/b" and "/a/b/c",
            // but not "/a/bc".
            const auto [end, _] = std::ranges::mismatch(disk->failingPath, synced);
            if (end == disk->failingPath.end()) {
                ++disk->failedSyncs;
                errno = disk->failure;
                return -1;
            }
        }
    }
    // Runs without the mutex, so that a slow sync does not hold up other threads.
    const int result = real(fd);
    struct stat status {};
    if (result != 0 || ::fstat(fd, &status) != 0) return result;
    const std::scoped_lock lock(disk->mutex);
    if (S_ISDIR(status.st_mode)) {
        // Covers the names made in this folder before this step, and none made later.
        disk->folders[KeyOf(status)] = ++disk->step;
    } else {
        // A later write changes the size or the modification time, and the file then no longer
        // counts as synced.
        disk->files[KeyOf(status)] = {status.st_size, status.st_mtim};
    }
    return result;
}

bool Exists(int folderFd, const char* path) {
    // Does not follow a link, as a dangling one already has its name in the folder.
    return ::faccessat(folderFd, path, F_OK, AT_SYMLINK_NOFOLLOW) == 0;
}

/// Opens, and notes a file that O_CREAT made. Nothing is locked unless a watch lives and the
/// flags create, so that a child between fork and exec may open as it likes.
template <typename RealOpen>
int OpenAndNote(RealOpen* real, int folderFd, const char* path, int flags, mode_t mode) {
    const bool mayCreate = (flags & O_CREAT) != 0 && watching;
    // Must be asked before the open, after which the file exists either way.
    const bool existed = mayCreate && Exists(folderFd, path);
    const int fd = real(folderFd, path, flags, mode);
    if (fd >= 0 && mayCreate && !existed) NameMade(folderFd, path);
    return fd;
}

mode_t ModeArgument(int flags, va_list arguments) {
    // O_TMPFILE contains the bits of O_DIRECTORY, so all its bits are compared; a plain test would
    // also match the opening of a folder. The mode may be read only if the caller had to pass it.
    const bool takesMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return takesMode ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

int RealOpenAt(int folderFd, const char* path, int flags, mode_t mode) {
    static auto* const real = Real<int(int, const char*, int, ...)>("openat");
    return real(folderFd, path, flags, mode);
}

}  // namespace

DiskWatch::DiskWatch() {
    Disk& disk = TheDisk();
    const std::scoped_lock lock(disk.mutex);
    // Comes before the clearing, so that a second watch leaves the notes of the first intact.
    if (watching) throw std::logic_error("one DiskWatch at a time");
    disk.files.clear();
    disk.folders.clear();
    disk.names.clear();
    disk.failure = 0;
    disk.failedSyncs = 0;
    // The step is not reset, since only the order of steps matters.
    watching = true;
}

DiskWatch::~DiskWatch() { watching = false; }

// Needs two things: the file's content synced as it is now, and each name on its path safely in
// its folder. Say a temporary file is made at step 1, synced, and renamed at step 2. The answer is
// false until its folder is synced, at step 3.
bool DiskWatch::WouldSurvivePowerCut(const Path& path) const {
    Disk& disk = TheDisk();
    const Path file = std::filesystem::absolute(path).lexically_normal();
    const std::optional<struct stat> status = StatusOf(file);
    if (!status) return false;
    const std::scoped_lock lock(disk.mutex);
    if (S_ISREG(status->st_mode)) {
        // A file with no sync during this watch fails, even if it existed before.
        const auto synced = disk.files.find(KeyOf(*status));
        if (synced == disk.files.end() || synced->second.size != status->st_size ||
            synced->second.modified.tv_sec != status->st_mtim.tv_sec ||
            synced->second.modified.tv_nsec != status->st_mtim.tv_nsec)
            return false;
    }
    // Climbs to the root: for "/t/a/f" it looks up "f" in "/t/a", "a" in "/t" and "t" in "/".
    for (Path name = file; name != name.root_path(); name = name.parent_path()) {
        const std::optional<struct stat> folder = StatusOf(name.parent_path());
        if (!folder) return false;
        const auto made = disk.names.find({KeyOf(*folder), name.filename()});
        // A name not made during this watch is taken to be on the disk already.
        if (made == disk.names.end()) continue;
        const auto synced = disk.folders.find(KeyOf(*folder));
        if (synced == disk.folders.end() || synced->second < made->second) return false;
    }
    return true;
}

// Applies to the path and everything below it, until the next watch or another call. The path is
// made absolute because Sync compares it with that of the open descriptor.
void DiskWatch::FailSyncsAt(const Path& path, int errnoValue) {
    Disk& disk = TheDisk();
    const std::scoped_lock lock(disk.mutex);
    disk.failingPath = std::filesystem::absolute(path).lexically_normal();
    disk.failure = errnoValue;
}

int DiskWatch::FailedSyncs() const {
    Disk& disk = TheDisk();
    const std::scoped_lock lock(disk.mutex);
    return disk.failedSyncs;
}

}  // namespace kest::test

// The C library's functions, taken over for the whole process. Each calls the next definition,
// which is the C library's own.
using kest::test::NameMade;
using kest::test::OpenAndNote;
using kest::test::Real;
using kest::test::RealOpenAt;
using kest::test::Sync;

extern "C" {

int fsync(int fd) {
    static auto* const real = Real<int(int)>("fsync");
    return Sync(fd, real);
}

int fdatasync(int fd) {
    static auto* const real = Real<int(int)>("fdatasync");
    return Sync(fd, real);
}

int rename(const char* from, const char* to) noexcept {
    static auto* const real = Real<int(const char*, const char*)>("rename");
    const int result = real(from, to);
    // Only the new name is noted; the loss of the old one is not tracked.
    if (result == 0) NameMade(AT_FDCWD, to);
    return result;
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    static auto* const real = Real<int(int, const char*, int, const char*)>("renameat");
    const int result = real(fromFolder, from, toFolder, to);
    if (result == 0) NameMade(toFolder, to);
    return result;
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned flags) noexcept {
    static auto* const real = Real<int(int, const char*, int, const char*, unsigned)>("renameat2");
    const int result = real(fromFolder, from, toFolder, to, flags);
    if (result == 0) NameMade(toFolder, to);
    return result;
}

int mkdir(const char* path, mode_t mode) noexcept {
    static auto* const real = Real<int(const char*, mode_t)>("mkdir");
    const int result = real(path, mode);
    if (result == 0) NameMade(AT_FDCWD, path);
    return result;
}

int mkdirat(int folder, const char* path, mode_t mode) noexcept {
    static auto* const real = Real<int(int, const char*, mode_t)>("mkdirat");
    const int result = real(folder, path, mode);
    if (result == 0) NameMade(folder, path);
    return result;
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = kest::test::ModeArgument(flags, arguments);
    va_end(arguments);
    // Goes through openat with AT_FDCWD, which means the same, so both functions share one route.
    return OpenAndNote(RealOpenAt, AT_FDCWD, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = kest::test::ModeArgument(flags, arguments);
    va_end(arguments);
    // A relative path starts at `folder`, and the new name is noted there.
    return OpenAndNote(RealOpenAt, folder, path, flags, mode);
}

// On this platform the large-file names are the same functions.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int folder, const char* path, int flags, ...) __attribute__((alias("openat")));

}  // extern "C"
