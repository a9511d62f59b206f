#include "online/package/install_transaction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <ranges>

#include "platform/base/file_io.h"
#include "platform/base/guid.h"
#include "platform/base/last_error.h"
#include "platform/base/number_text.h"
#include "platform/base/unique_fd.h"

namespace kest {
namespace {

Path NameBeside(const Path& target, std::string_view ending) {
    std::array<uint8_t, 6> random{};
    FillRandom(random);
    return target.parent_path() / (".kest-" + ToHex(random) + std::string(ending));
}

bool Rename(const Path& from, const Path& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

/// The renames are what makes the installation; until the folders are synced they may be lost.
void SyncFolder(const Path& folder) {
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.Get());
}

}  // namespace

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
    m_files.push_back({target, NameBeside(target, ".new"), {}});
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
    for (const Replacement& file : m_files) SyncFolder(file.target.parent_path());
    return true;
}

bool InstallTransaction::Replace(Replacement& replacement) {
    // A full disk may refuse a rename too.
    if (!WriteAllowed()) return false;
    // A second name keeps the old file while the new one takes its place in one step, so that
    // the target is never missing. Where links cannot be made, the old file moves aside.
    bool linked = false;
    struct stat status {};
    if (::lstat(replacement.target.c_str(), &status) == 0) {
        // Only a file is ever moved aside: a folder holds what may not be moved with it.
        if (S_ISDIR(status.st_mode)) {
            errno = EISDIR;
            return FailWithErrno();
        }
        replacement.oldFile = NameBeside(replacement.target, ".old");
        linked = ::link(replacement.target.c_str(), replacement.oldFile.c_str()) == 0;
        if (!linked && !Rename(replacement.target, replacement.oldFile)) return FailWithErrno();
    }
    if (Rename(replacement.newFile, replacement.target)) return true;
    const int error = errno;
    if (linked) {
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
