/*
 * Starts programs with posix_spawn and collects their exit statuses. In ChildProcess, `m_id`
 * stands for a child not yet collected and `m_status` for the result of one that was; Reap moves
 * from the first to the second. Start and the destructor let go of a running child through Detach,
 * which leaves the collecting to a thread. EndWithParentIfAsked is the other side of Start: it
 * runs in the started program and reads the variable that Start put in its environment.
 * CaptureOutput combines these with a pipe and a deadline.
 */
#include "platform/base/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/base/last_error.h"
#include "platform/base/scope_guard.h"
#include "platform/base/unique_fd.h"

namespace kest {
namespace {

constexpr Milliseconds kExitPollInterval(5);
constexpr int kSignalStatusBase = 128;

// The pointers lead into `texts`, which must stay alive and unchanged while they are used.
std::vector<char*> NullTerminated(Arguments& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

Arguments EnvironmentWith(const Arguments& additions) {
    Arguments all = additions;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        // The name includes its "=", so an added "PATH=" replaces ours but leaves "PATHEXT="
        // alone.
        const std::string_view name = text.substr(0, text.find('=') + 1);
        if (std::ranges::none_of(additions,
                                 [&](const std::string& added) { return added.starts_with(name); }))
            all.emplace_back(text);
    }
    return all;
}

/// Names the process that asked its child to end with it.
constexpr char kEndWithVariable[] = "KEST_END_WITH_PARENT";

// The child carries these actions out in the order they are added.
void PrepareFiles(posix_spawn_file_actions_t& actions, const StartOptions& options) {
    if (options.outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, options.outputFd, STDOUT_FILENO);
    if (options.errorFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, options.errorFd, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Must follow the dup2 actions, since it closes the descriptors they copy from. Everything
    // from 3 up goes.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (!options.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
}

/// The child must not inherit the signals that we block or ignore, nor end with our terminal.
void PrepareSignals(posix_spawnattr_t& attributes) {
    // One set serves twice: empty, it is the signal mask, so nothing is blocked; with SIGPIPE
    // added, it lists what returns to its default action.
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
}

// Returns the id once the child is collected, 0 if it still runs under WNOHANG, and -1 on an error
// other than an interruption.
pid_t WaitForChild(pid_t id, int* status, int options) {
    pid_t result = 0;
    do result = ::waitpid(id, status, options);
    while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

bool ChildProcess::Start(const Path& program, const Arguments& arguments,
                         const StartOptions& options) {
    // The object can be used again: a child from an earlier Start runs on by itself, and its
    // status is dropped.
    Detach();
    m_status.reset();
    if (program.empty()) return FailWith(kErrorFileNotFound);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    const ScopeGuard release([&] {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    });
    PrepareFiles(actions, options);
    PrepareSignals(attributes);

    std::error_code ignored;
    // Made absolute here because the child changes to its working folder before the program is
    // run, and a relative path would then be looked up there.
    Arguments commandLine{std::filesystem::absolute(program, ignored)};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    Arguments additions = options.environment;
    if (options.endWithUs)
        additions.push_back(std::string(kEndWithVariable) + "=" + std::to_string(::getpid()));
    Arguments environment = EnvironmentWith(additions);
    pid_t id = -1;
    // posix_spawn returns its error instead of setting errno. `m_id` stays -1 on failure.
    const int error =
        posix_spawn(&id, commandLine[0].c_str(), &actions, &attributes,
                    NullTerminated(commandLine).data(), NullTerminated(environment).data());
    if (error != 0) return FailWith(ErrorFromErrno(error));
    m_id = id;
    return true;
}

void EndWithParentIfAsked() {
    const char* parent = std::getenv(kEndWithVariable);
    if (!parent) return;
    // Start wrote its own process id here, which the comparison with getppid below relies on.
    const pid_t asking = static_cast<pid_t>(std::atol(parent));
    ::unsetenv(kEndWithVariable);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have ended before the request was in force; then we were given to another.
    if (::getppid() != asking) ::raise(SIGTERM);
}

std::optional<int> ChildProcess::Wait(Milliseconds limit) {
    const Deadline deadline(limit);
    // Looks once before checking the deadline, so a limit of zero still picks up a program that
    // has ended. A later call returns the same status again.
    for (Reap(WNOHANG); m_id >= 0 && !deadline.Expired(); Reap(WNOHANG))
        deadline.Nap(kExitPollInterval);
    return m_status;
}

std::optional<int> ChildProcess::WaitForExit() {
    Reap(0);
    return m_status;
}

UniqueFd ChildProcess::WatchExit() const {
    UniqueFd watch(m_id >= 0 ? static_cast<int>(::syscall(SYS_pidfd_open, m_id, 0)) : -1);
    if (!watch) SetLastError(ErrorFromErrno(m_id >= 0 ? errno : ESRCH));
    return watch;
}

void ChildProcess::Kill() {
    // A child keeps its id until it is collected, so `m_id` cannot have passed to another process.
    // If it had already ended, the signal does nothing and its own status is kept.
    if (m_id >= 0) ::kill(m_id, SIGKILL);
    Reap(0);
}

void ChildProcess::Reap(int waitOptions) {
    int status = 0;
    const pid_t ended = m_id >= 0 ? WaitForChild(m_id, &status, waitOptions) : 0;
    if (ended > 0)
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalStatusBase + WTERMSIG(status);
    // An error also clears the id, without a status, so that Wait does not go on polling for a
    // child that cannot be collected.
    if (ended != 0) m_id = -1;
}

void ChildProcess::Detach() {
    Reap(WNOHANG);
    // Somebody has to collect the exit status, or the child stays behind as a zombie.
    if (m_id >= 0) std::thread(WaitForChild, std::exchange(m_id, -1), nullptr, 0).detach();
}

bool StartProgram(const Path& program, const Arguments& arguments, const StartOptions& options) {
    // The temporary object detaches the child as it is destroyed, at the end of this statement.
    return ChildProcess().Start(program, arguments, options);
}

std::optional<std::string> CaptureOutput(const Path& program, const Arguments& arguments,
                                         Milliseconds limit) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    const UniqueFd input(ends[0]);
    ChildProcess child;
    // Our copy of the writing end closes as soon as Start returns. Were it left open, read would
    // not report the end of the output when the program closes its own.
    if (!child.Start(program, arguments, {.outputFd = UniqueFd(ends[1]).Get()}))
        return std::nullopt;

    const Deadline deadline(limit);
    std::string output;
    while (!deadline.Expired() && deadline.Poll(input.Get(), POLLIN) != 0) {
        char block[4096];
        const ssize_t count = ::read(input.Get(), block, sizeof block);
        if (count <= 0) break;
        output.append(block, static_cast<size_t>(count));
    }
    // The program may close its output before it exits, so the rest of the limit goes to waiting.
    // The status is taken before Kill: for a program that had to be killed it is empty, which
    // differs from 0 and so counts as failure.
    const auto status = child.Wait(deadline.Remaining());
    child.Kill();
    if (status != 0) return std::nullopt;
    return output;
}

}  // namespace kest
