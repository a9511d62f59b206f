#include "support/virtual_display.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace kest::test {
namespace {

/// Becomes the server, which picks a free display and writes its number to the descriptor that
/// `argv` names. Allocates nothing, since the process may have had threads before the fork.
[[noreturn]] void ExecServer(char* const* argv) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // A test that crashes leaves no server behind.
    const int silence = open("/dev/null", O_WRONLY);
    dup2(silence, STDOUT_FILENO);
    dup2(silence, STDERR_FILENO);
    execvp("Xvfb", argv);
    _exit(EXIT_FAILURE);
}

std::string ReadLine(int fd) {
    std::string line;
    for (char c = 0; read(fd, &c, 1) == 1 && c != '\n';) line += c;
    return line;
}

}  // namespace

VirtualDisplay::VirtualDisplay(const std::vector<std::string>& options) {
    if (const char* previous = std::getenv("DISPLAY")) m_previous = previous;
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe to Xvfb");
    std::vector<std::string> arguments = {"Xvfb",    "-displayfd", std::to_string(ends[1]),
                                          "-screen", "0",          "1920x1200x24",
                                          "-dpi",    "96",         "-nolisten",
                                          "tcp",     "-noreset"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    m_server = fork();
    if (m_server == 0) ExecServer(argv.data());
    close(ends[1]);
    const std::string number = ReadLine(ends[0]);
    close(ends[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    kill(m_server, SIGTERM);
    waitpid(m_server, nullptr, 0);
    if (m_previous.empty()) {
        unsetenv("DISPLAY");
    } else {
        setenv("DISPLAY", m_previous.c_str(), 1);
    }
}

}  // namespace kest::test
