/*
 * Runs the handheld as a child process and steers it over a socket pair. The constructor starts it
 * and waits for its first line, the device name, which it puts into the environment; after that
 * each command is one line out and one line back. When the child's end of the socket closes,
 * ReadLine throws.
 */
#include "support/handheld/simulated_handheld.h"

#include <sys/socket.h>

#include <stdexcept>

#include "platform/base/number_text.h"
#include "support/build_tree.h"

namespace kest::test {

SimulatedHandheld::SimulatedHandheld(const std::string& serialNumber)
    : m_serialVariable("KEST_HANDHELD_SERIAL", serialNumber) {
    int ends[2] = {-1, -1};
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
    m_control.Reset(ends[0]);
    const Arguments arguments = {Root(), "--controlled", "--link",
                                 (m_nodeFolder / "ttyHandheld").native()};
    // Our copy of the child's end closes with this statement. If it stayed open, ReadLine would
    // wait for ever on a dead child instead of seeing the end.
    if (const UniqueFd theirs(ends[1]);
        !m_program.Start(TestToolsDir() / "kest_handheld", arguments, {.outputFd = ends[1]}))
        throw std::runtime_error("kest_handheld cannot be started");
    m_device = ReadLine();
    m_deviceVariable.emplace("KEST_HANDHELD_DEVICE", m_device);
}

SimulatedHandheld::~SimulatedHandheld() {
    // First, since the pseudo-terminal's own name may soon belong to another handheld.
    std::error_code error;
    std::filesystem::remove(m_device, error);
    m_program.Kill();
}

std::string SimulatedHandheld::ReadLine() {
    std::string line;
    // Text after a newline is not kept for the next call, so each answer has to be read before
    // another command goes out.
    while (!line.ends_with('\n')) {
        char chunk[4096];
        const ssize_t count = ::read(m_control.Get(), chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) throw std::runtime_error("kest_handheld has ended");
        line.append(chunk, count);
    }
    line.pop_back();
    return line;
}

std::string SimulatedHandheld::Command(const std::string& command) {
    const std::string line = command + "\n";
    ::send(m_control.Get(), line.data(), line.size(), MSG_NOSIGNAL);
    std::string answer = ReadLine();
    if (answer == "?") throw std::invalid_argument(command);
    return answer;
}

void SimulatedHandheld::ReplaceReply(int call, ByteSpan payload) {
    Command("reply " + std::to_string(call) + " " + ToHex(payload));
}

Bytes SimulatedHandheld::LastRequest() { return FromHex(Command("last-request")).value(); }

Bytes SimulatedHandheld::LastReply() { return FromHex(Command("last-reply")).value(); }

}  // namespace kest::test
