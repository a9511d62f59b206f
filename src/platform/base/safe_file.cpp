/*
 * Writes a file by filling a temporary one beside the target and renaming it over the target at
 * the end. Write() gathers small pieces in m_pending, WriteAt() flushes them and then writes
 * straight to the descriptor, and Commit() flushes, syncs, closes and renames. The steps pass
 * their results through Check(), which keeps the first error in m_errno, so after a failure no
 * later step touches the disk. The destructor removes a temporary file that was not committed.
 */
#include "platform/base/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/work_files.h"

namespace kest {
namespace {

constexpr size_t kBlockSize = size_t{256} * 1024;
constexpr mode_t kOwnerOnlyMode = 0600;
constexpr mode_t kNewFileMode = 0666;

// Renaming onto a link would replace the link and not the file behind it. A link that leads
// nowhere cannot be resolved, so it keeps its own path and is itself replaced.
Path FollowLink(const Path& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const Path real = std::filesystem::canonical(path, error);
    return error ? path : real;
}

/// Makes the rename last. The new file is in place whatever happens here, so nothing is reported.
void SyncFolderOf(const Path& path) {
    const Path folder = path.has_parent_path() ? path.parent_path() : ".";
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.Get());
}

}  // namespace

SafeFile::SafeFile(const Path& target, FileAccess access) : m_target(FollowLink(target)) {
    Check(Create(access));
}

SafeFile::~SafeFile() {
    // Unlinking may change errno, and the caller may still want the cause of a failed step.
    const int previousErrno = errno;
    if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
    errno = previousErrno;
}

bool SafeFile::Write(ByteSpan bytes) {
    // With 200 KiB pending, another 100 KiB would pass the 256 KiB limit, so WriteAt() flushes the
    // 200 and writes the 100 directly. m_size counts pending bytes too, so it is the right offset.
    if (m_pending.size() + bytes.size() > kBlockSize) return WriteAt(m_size, bytes);
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
    m_size += bytes.size();
    return Check(true);
}

bool SafeFile::WriteAt(uint64_t offset, ByteSpan bytes) {
    // Flushing first keeps the order of calls: bytes gathered earlier must not land on top of
    // these.
    if (!Check(Flush() && WriteAllAt(m_file.Get(), offset, bytes))) return false;
    m_size = std::max<uint64_t>(m_size, offset + bytes.size());
    return true;
}

bool SafeFile::Commit() {
    // The content must be on disk before the rename gives it the target's name. Closing can still
    // report a write error, so it comes before the rename too.
    if (!Check(Flush() && WriteAllowed() && ::fsync(m_file.Get()) == 0 &&
               ::close(m_file.Release()) == 0 &&
               std::rename(m_temporary.c_str(), m_target.c_str()) == 0))
        return false;
    // An empty path tells the destructor that there is nothing left to remove.
    m_temporary.clear();
    m_claim.Reset();
    SyncFolderOf(m_target);
    return true;
}

bool SafeFile::Create(FileAccess access) {
    struct stat old {};
    const bool exists = ::stat(m_target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        errno = S_ISDIR(old.st_mode) ? EISDIR : EACCES;
        return false;
    }
    // A rename needs write permission only for the folder, so a read-only file has to be refused
    // here.
    if (exists && ::access(m_target.c_str(), W_OK) != 0) return false;

    const bool ownerOnly = access == FileAccess::OwnerOnly;
    RemoveLeftoverTemporaryFiles(m_target.parent_path());
    const Path temporary = WorkFileBeside(m_target, kTemporaryEnding);
    m_file = CreateTemporaryFile(temporary, ownerOnly ? kOwnerOnlyMode : kNewFileMode);
    if (!m_file) return false;
    // Keeps the claim on the file after the descriptor that writes is closed, until the rename.
    m_claim.Reset(::dup(m_file.Get()));
    // Set only once the file has been created, so the destructor never removes a file that this
    // object did not make.
    m_temporary = temporary;
    // Memory cards have no permissions to keep, so a refusal is no failure.
    if (exists && !ownerOnly) ::fchmod(m_file.Get(), old.st_mode & ACCESSPERMS);
    return true;
}

bool SafeFile::Flush() {
    // With m_size at 1000 and 300 bytes pending, the block belongs at 700.
    const bool written = Ok() && WriteAllAt(m_file.Get(), m_size - m_pending.size(), m_pending);
    m_pending.clear();
    return written;
}

/// Remembers the first failure, and reports it again after every later step.
bool SafeFile::Check(bool succeeded) {
    // Zero in m_errno means success, so a failure that left errno at zero is stored as EIO.
    if (!succeeded && Ok()) m_errno = errno != 0 ? errno : EIO;
    if (Ok()) return true;
    errno = m_errno;
    return FailWithErrno();
}

bool SafeReplace(const Path& target, ByteSpan bytes, FileAccess access) {
    SafeFile file(target, access);
    return file.WriteAt(0, bytes) && file.Commit();
}

bool SafeReplace(const Path& target, std::string_view text, FileAccess access) {
    return SafeReplace(target, AsBytes(text), access);
}

bool SafeCopy(const Path& source, const Path& target) {
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang.
    const UniqueFd input(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!input) return FailWithErrno();
    SafeFile output(target);
    Bytes block(kBlockSize);
    for (;;) {
        const auto count = ReadAt(input.Get(), output.Size(), block);
        if (!count || !output.WriteAt(output.Size(), ByteSpan(block).first(*count))) return false;
        // A block that is not full marks the end. A file of exactly 512 KiB takes a third read, of
        // zero bytes.
        if (*count < block.size()) return output.Commit();
    }
}

}  // namespace kest
