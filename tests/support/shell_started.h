#pragma once

#include <string>

#include "platform/base/process.h"
#include "platform/base/unique_fd.h"

namespace kest::test {

/// A program of the tests started as a shell starts one in the background, or nohup does: it
/// inherits `ignored` as a signal to ignore, and its standard output comes through a pipe.
class ShellStarted {
public:
    /// Returns whether it started.
    [[nodiscard]] bool Start(const Path& program, const Arguments& arguments, int ignored);
    /// The next line of its output, without the line feed; empty once the output has ended.
    std::string ReadLine();

    ChildProcess process;

private:
    UniqueFd m_output;
};

}  // namespace kest::test
