/*
 * Plays the far end of a serial cable over a pseudo-terminal. Pump hands arriving bytes to Hear
 * one at a time, and Send is the way back for a derived receiver's frames, where the faults strike
 * by frame number.
 */
#include "support/gps/simulated_receiver.h"

#include <fcntl.h>
#include <pty.h>

#include <system_error>

namespace kest::test {

SerialReceiver::SerialReceiver() {
    termios raw{};
    cfmakeraw(&raw);
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, &raw, nullptr) != 0) {
        throw std::system_error(errno, std::generic_category(), "openpty");
    }
    m_master.Reset(master);
    m_slave.Reset(slave);
    m_device = ptsname(master);
    // Pump's read then ends when nothing has arrived, and a full terminal loses a frame instead of
    // blocking.
    fcntl(master, F_SETFL, O_NONBLOCK);
}

bool SerialReceiver::Pump() {
    bool moved = false;
    for (uint8_t byte = 0; ::read(m_master.Get(), &byte, 1) == 1; moved = true) {
        heardBytes.push_back(byte);
        Hear(byte);
    }
    return moved;
}

bool SerialReceiver::Chatter() {
    return !faults.chatter.empty() &&
           ::write(m_master.Get(), faults.chatter.data(), faults.chatter.size()) > 0;
}

void SerialReceiver::Send(Bytes frame, size_t weakSpot) {
    const int number = framesSent++;
    if (number >= faults.unpluggedAfter) m_master.Reset();
    if (number >= faults.silentAfter) return;
    if (faults.damaged.contains(number) || number >= faults.damagedAfter) {
        // Ten bytes with a weakSpot of 5 are hit at index 4.
        frame[frame.size() - 1 - weakSpot] ^= 1;
    }
    // As on a wire, what nobody reads is lost.
    std::ignore = ::write(m_master.Get(), frame.data(), frame.size());
}

}  // namespace kest::test
