#pragma once

// Receivers as the program meets them: as bytes on a pseudo-terminal or a socket. They share no
// code with the links. None has a thread; whoever holds one calls Pump.

#include <climits>
#include <set>

#include "platform/base/types.h"
#include "platform/base/unique_fd.h"
#include "support/gps/receiver_data.h"

namespace kest::test {

/// The numbers count the frames that the receiver sends, from 0, acknowledgements included.
struct ReceiverFaults {
    int silentAfter = INT_MAX;
    int unpluggedAfter = INT_MAX;
    /// These have a wrong byte, on a serial port.
    std::set<int> damaged;
    int damagedAfter = INT_MAX;
    /// Sent over and over whenever the receiver has nothing else to say.
    Bytes chatter;
    /// Over USB: sent once, as a transfer of its own, just before the next packet on the bulk pipe.
    Bytes stray;
};

class SimulatedReceiver {
public:
    virtual ~SimulatedReceiver() = default;

    /// Answers what has arrived, without waiting. Returns whether any byte moved.
    virtual bool Pump() = 0;
    /// Says what the receiver says unasked, if anything. Call it about once a second.
    virtual bool Chatter() = 0;

    ReceiverData data = SampleReceiverData();
    ReceiverFaults faults;
    int framesSent = 0;
};

/// A receiver at the other end of a pseudo-terminal.
class SerialReceiver : public SimulatedReceiver {
public:
    static constexpr bool kUsb = false;

    bool Pump() override;
    bool Chatter() override;

    /// The program finds the receiver when this setting holds its Device().
    static std::string SettingKey(int port) { return "Ports/COM" + std::to_string(port); }
    const Path& Device() const { return m_device; }

    /// Every byte that has arrived.
    Bytes heardBytes;

protected:
    SerialReceiver();

    virtual void Hear(uint8_t byte) = 0;
    /// Damage hits the byte that stands `weakSpot` places before the last.
    void Send(Bytes frame, size_t weakSpot);

private:
    UniqueFd m_master;
    /// Held open so that the terminal outlives each of the program's links.
    UniqueFd m_slave;
    Path m_device;
};

}  // namespace kest::test
