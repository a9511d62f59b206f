/*
 * Forks the running test and learns from the copy by its exit status and through pipes.
 * RunUnprivileged hands over the folder while still root, then forks, drops the rights in the copy
 * alone and waits for its status. OtherProcess keeps its copy alive between constructor and
 * destructor: one pipe tells the parent that `hold` is done, and closing the other tells the copy
 * to end.
 */
#include "support/other_process.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace kest::test {
namespace {

// An exit status has only 8 bits, so this value is taken from those that `work` may return.
constexpr int kCouldNotDrop = 255;
constexpr int kAllAccess = R_OK | W_OK | X_OK;

[[noreturn]] void ThrowErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

/// The exit status of `child`, or -1 when it was killed.
int WaitFor(pid_t child) {
    int status = 0;
    // A signal can interrupt the wait without the child having ended, so EINTR tries again.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void GiveTo(const passwd& user, const Path& folder) {
    const auto give = [&user](const Path& path) {
        // lchown changes a link itself, so a file outside the folder that a link points to keeps
        // its owner.
        if (::lchown(path.c_str(), user.pw_uid, user.pw_gid) != 0) ThrowErrno("lchown");
    };
    // The iterator below leaves out the folder itself.
    give(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        give(entry.path());
}

/// Lets anyone pass through the folders of the test's private home on the way to `folder`,
/// without reading them.
void OpenTheWayTo(const Path& folder) {
    const char* home = std::getenv("HOME");
    if (!home) return;
    const Path top = std::filesystem::canonical(home);
    for (Path on = folder.parent_path(); on.string().starts_with(top.string());
         on = on.parent_path()) {
        std::filesystem::permissions(on, std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        if (on == top) break;
    }
}

// setuid comes last, since the rights that setgroups and setgid need are lost with it.
bool BecomeUser(const passwd& user) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.pw_gid) == 0 && ::setuid(user.pw_uid) == 0;
}

}  // namespace

int RunUnprivileged(const Path& folder, const std::function<int()>& work) {
    const passwd* nobody = nullptr;
    if (::geteuid() == 0) {
        nobody = ::getpwnam("nobody");
        if (!nobody) throw std::runtime_error("There is no user nobody to run as.");
        GiveTo(*nobody, folder);
        OpenTheWayTo(folder);
    }
    const pid_t child = ::fork();
    if (child < 0) ThrowErrno("fork");
    if (child == 0) {
        // A folder out of reach would refuse everything, and so prove nothing.
        if (nobody && !BecomeUser(*nobody)) ::_exit(kCouldNotDrop);
        if (::access(folder.c_str(), kAllAccess) != 0) ::_exit(kCouldNotDrop);
        ::_exit(work());
    }
    const int status = WaitFor(child);
    if (status == kCouldNotDrop)
        throw std::runtime_error("The copy could not become nobody and use " + folder.string());
    return status;
}

OtherProcess::OtherProcess(const std::function<void()>& hold) {
    int ready[2], release[2];
    if (::pipe(ready) != 0) ThrowErrno("pipe");
    UniqueFd readyRead(ready[0]), readyWrite(ready[1]);
    if (::pipe(release) != 0) ThrowErrno("pipe");
    UniqueFd releaseRead(release[0]);
    m_release.Reset(release[1]);

    m_child = ::fork();
    if (m_child < 0) ThrowErrno("fork");
    if (m_child == 0) {
        // If the copy kept its own write end open, it would never see the pipe close, and would
        // wait for ever below.
        m_release.Reset();
        readyRead.Reset();
        try {
            hold();
        } catch (...) {
            ::_exit(1);
        }
        char byte = 1;
        if (::write(readyWrite.Get(), &byte, 1) != 1) ::_exit(1);
        // Until the parent closes its end, or dies.
        while (::read(releaseRead.Get(), &byte, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    // From here only the copy holds the write end, so its death ends the read below with 0 bytes
    // instead of leaving it blocked.
    readyWrite.Reset();
    releaseRead.Reset();
    char byte = 0;
    ssize_t got;
    while ((got = ::read(readyRead.Get(), &byte, 1)) < 0 && errno == EINTR) {
    }
    if (got != 1) {
        // No destructor runs for an object whose constructor throws, so the copy is ended and
        // reaped here.
        m_release.Reset();
        WaitFor(m_child);
        throw std::runtime_error("The other process failed before it was ready.");
    }
}

OtherProcess::~OtherProcess() {
    m_release.Reset();
    WaitFor(m_child);
}

}  // namespace kest::test
