/*
 * Starts a child with one signal ignored and its standard output on a pipe, then reads that pipe
 * line by line. Start has to succeed before ReadLine has anything to read.
 */
#include "support/shell_started.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "platform/base/scope_guard.h"

namespace kest::test {

bool ShellStarted::Start(const Path& program, const Arguments& arguments, int ignored) {
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    m_output = UniqueFd(ends[0]);
    // Closed on return, so that ReadLine sees the end of the output once the child's copies are
    // closed too.
    const UniqueFd theirs(ends[1]);
    // A signal ignored stays ignored across exec, as the shell leaves it to the program.
    struct sigaction ignore = {};
    struct sigaction before = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(ignored, &ignore, &before);
    const ScopeGuard restore([&] { ::sigaction(ignored, &before, nullptr); });
    return process.Start(program, arguments, {.outputFd = theirs.Get()});
}

std::string ShellStarted::ReadLine() {
    std::string line;
    char byte = 0;
    while (::read(m_output.Get(), &byte, 1) == 1 && byte != '\n') line += byte;
    return line;
}

}  // namespace kest::test
