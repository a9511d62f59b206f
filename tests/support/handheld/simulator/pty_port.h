#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest::test::handheld {

/// Thrown out of whatever is waiting when the PC closes the port, or when the cable is to be
/// pulled.
struct PortClosed {};
struct Unplugged {};

/// The handheld's end of a pseudo-terminal. While it waits it also attends to commands.
class PtyPort {
public:
    /// `onCommand` gets each line that arrives on `commandFd`. With `endsWithCommands` the process
    /// exits when they end, so that a test that dies leaves no handheld behind.
    PtyPort(int commandFd, bool endsWithCommands,
            std::function<void(const std::string&)> onCommand);
    ~PtyPort() { Withdraw(); }

    /// The name by which the PC is to find the port.
    const Path& Device() const { return m_link.empty() ? m_device : m_link; }
    /// Names the port also by `link`, a symbolic link that goes before the port does: when the
    /// cable is pulled, and at the end. A pseudo-terminal's own name is given to the next one as
    /// soon as it is free, and a PC that tries again after a hang-up must not reach another
    /// handheld by it.
    void Publish(Path link);

    /// Waits for one byte. Meanwhile it repeats the greeting until StopGreeting().
    uint8_t Read() {
        if (m_input.empty()) Refill();
        const uint8_t byte = m_input.front();
        m_input = m_input.subspan(1);
        return byte;
    }
    void Write(ByteSpan bytes);
    void StopGreeting() { m_greeting = false; }
    /// From the next wait on.
    void Unplug() { m_unplugged = true; }

private:
    void Refill();
    bool Wait(short events);
    void ReadOpensAndCloses();
    void ReadCommands();
    void Greet() const;
    void Withdraw();

    UniqueFd m_master;
    UniqueFd m_slave;  ///< Kept open, so that the master never reports a hang-up.
    UniqueFd m_watch;
    UniqueFd m_ending;
    Path m_device;
    Path m_link;
    bool m_greeting = false;
    bool m_unplugged = false;
    std::array<uint8_t, 4096> m_chunk;
    ByteSpan m_input;  ///< What has arrived and is not read yet.

    int m_commandFd;
    bool m_endsWithCommands;
    std::function<void(const std::string&)> m_onCommand;
    std::string m_commandText;
};

}  // namespace kest::test::handheld
