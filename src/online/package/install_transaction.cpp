#include "online/package/install_transaction.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ranges>

#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/safe_file.h"
#include "platform/base/unique_fd.h"
#include "platform/base/work_files.h"

namespace kest {
namespace {

constexpr std::string_view kNewEnding = ".new";
constexpr std::string_view kOldEnding = ".old";

bool Rename(const Path& from, const Path& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

bool KeepCopy(const Path& file, const Path& copy, mode_t mode) {
    if (SafeCopy(file, copy) && ::chmod(copy.c_str(), mode) == 0) return true;
    ::unlink(copy.c_str());
    return false;
}

/// The renames are what makes the installation; until the folders are synced they may be lost.
void SyncFolder(const Path& folder) {
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.Get());
}

}  // namespace

InstallTransaction::InstallTransaction(const Path& installFolder)
    : m_installFolder(::open(installFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // Another installation there goes on undisturbed, with its work files.
    if (m_installFolder && ::flock(m_installFolder.Get(), LOCK_EX | LOCK_NB) != 0)
        m_installFolder.Reset();
}

InstallTransaction::~InstallTransaction() {
    if (m_committed) return;
    for (const Replacement& file : m_files) ::unlink(file.newFile.c_str());
    for (const Path& folder : m_folders | std::views::reverse) ::rmdir(folder.c_str());
}

bool InstallTransaction::MakeFolder(const Path& folder) {
    // A file that is still to come would find a folder in its place.
    if (std::ranges::find(m_files, folder, &Replacement::target) != m_files.end()) {
        errno = EEXIST;
        return FailWithErrno();
    }
    if (::mkdir(folder.c_str(), 0777) != 0) return FailWithErrno();
    m_folders.push_back(folder);
    return true;
}

Path InstallTransaction::NewFileFor(const Path& target) {
    if (m_installFolder && m_cleared.insert(target.parent_path()).second)
        RemoveLeftoverWorkFiles(target.parent_path(), {kNewEnding, kOldEnding});
    m_files.push_back({target, WorkFileBeside(target, kNewEnding), {}});
    return m_files.back().newFile;
}

bool InstallTransaction::Commit() {
    std::vector<Replacement> done;
    for (Replacement& file : m_files) {
        if (!Replace(file)) {
            m_failedTarget = file.target;
            PutBack(done);
            return false;
        }
        done.push_back(file);
    }
    m_committed = true;
    for (const Replacement& file : m_files) {
        if (!file.oldFile.empty()) ::unlink(file.oldFile.c_str());
    }
    // A folder made for the new files is a new name in the folder above it, which needs its sync
    // as much as the renames do.
    std::set<Path> holders;
    for (const Replacement& file : m_files) holders.insert(file.target.parent_path());
    for (const Path& folder : m_folders) holders.insert(folder.parent_path());
    for (const Path& folder : holders) SyncFolder(folder);
    return true;
}

bool InstallTransaction::Replace(Replacement& replacement) {
    // A full disk may refuse a rename too.
    if (!WriteAllowed()) return false;
    // A second name keeps the old file while the new one takes its place in one step, so that
    // the target is never missing. Where links cannot be made, a copy keeps it: an old file is
    // then never the only one of its target, and a killed installation's may go.
    bool kept = false;
    struct stat status {};
    if (::lstat(replacement.target.c_str(), &status) == 0) {
        // Only a file is ever moved aside: a folder holds what may not be moved with it.
        if (S_ISDIR(status.st_mode)) {
            errno = EISDIR;
            return FailWithErrno();
        }
        replacement.oldFile = WorkFileBeside(replacement.target, kOldEnding);
        kept = ::link(replacement.target.c_str(), replacement.oldFile.c_str()) == 0 ||
               (S_ISREG(status.st_mode) &&
                KeepCopy(replacement.target, replacement.oldFile, status.st_mode & ACCESSPERMS));
        if (!kept && !Rename(replacement.target, replacement.oldFile)) return FailWithErrno();
    }
    if (Rename(replacement.newFile, replacement.target)) return true;
    const int error = errno;
    if (kept) {
        ::unlink(replacement.oldFile.c_str());
    } else if (!replacement.oldFile.empty()) {
        Rename(replacement.oldFile, replacement.target);
    }
    errno = error;
    return FailWithErrno();
}

void InstallTransaction::PutBack(const std::vector<Replacement>& done) {
    for (const Replacement& file : done | std::views::reverse) {
        if (file.oldFile.empty()) {
            ::unlink(file.target.c_str());
        } else {
            Rename(file.oldFile, file.target);
        }
    }
}

}  // namespace kest
