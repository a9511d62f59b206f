#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest {

using Arguments = std::vector<std::string>;

struct StartOptions {
    Path workingFolder;     ///< Empty for ours.
    int outputFd = -1;      ///< Receives the standard output; -1 for ours.
    int errorFd = -1;       ///< Receives the standard error; -1 for ours.
    Arguments environment;  ///< "NAME=value", over and above ours.
    /// Asks the program to end when this process ends, however that comes. Only a program of ours
    /// that calls EndWithParentIfAsked first thing takes the request.
    bool endWithUs = false;
};

/// Takes the request of StartOptions::endWithUs: from now on, the end of the process that started
/// this one sends this one SIGTERM, as if it had passed a request to end on. If that process has
/// already gone, SIGTERM comes at once. The request is not passed on to our own children.
void EndWithParentIfAsked();

/// Another program, started by its path with an argument list and never through a shell. It
/// inherits no open files and may outlive this object and this process.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Detach(); }

    /// False, with the last error set, if the program cannot be run.
    bool Start(const Path& program, const Arguments& arguments = {},
               const StartOptions& options = {});

    /// The exit status, or 128 plus the number of the signal that ended it. Empty if it is still
    /// running after `limit`, or was never started.
    std::optional<int> Wait(Milliseconds limit);
    /// The same, for as long as the program runs.
    std::optional<int> WaitForExit();

    /// A descriptor that becomes readable when the program ends, for an event loop to watch; it
    /// does not collect the exit status. Invalid unless the program runs, with the last error set.
    UniqueFd WatchExit() const;

    /// Ends the program, and waits until it is gone.
    void Kill();

    /// -1 unless it is running or has not been waited for.
    pid_t Id() const { return m_id; }

private:
    void Reap(int waitOptions);
    void Detach();

    pid_t m_id = -1;
    std::optional<int> m_status;
};

/// Starts a program and forgets it.
bool StartProgram(const Path& program, const Arguments& arguments = {},
                  const StartOptions& options = {});

/// Runs a program to its end and returns its standard output. Empty if it cannot be started,
/// exits with a failure, or has to be killed after `limit`.
std::optional<std::string> CaptureOutput(const Path& program, const Arguments& arguments,
                                         Milliseconds limit);

}  // namespace kest
