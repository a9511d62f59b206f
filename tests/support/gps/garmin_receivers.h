#pragma once

#include <deque>

#include "support/gps/garmin_device.h"
#include "support/gps/simulated_receiver.h"

namespace kest::test {

class GarminSerialReceiver : public SerialReceiver, public GarminDevice {
public:
    static constexpr char kMake[] = "Garmin";

    /// Answers every packet with a negative acknowledgement.
    bool refuses = false;

private:
    void Hear(uint8_t byte) override;
    void HearPacket(const GarminMessage& message);
    void SendPacket(const GarminMessage& message);

    /// Id, size, data and checksum of the packet that is arriving.
    Bytes m_incoming;
    bool m_afterDle = false;
    /// The first has been sent, and awaits its acknowledgement.
    std::deque<GarminMessage> m_series;
};

/// A receiver behind a socket that keeps the bounds of USB packets of 64 bytes. Nothing answers
/// the packets of an upload, so call Pump before looking at what has arrived.
class GarminUsbReceiver : public SimulatedReceiver, public GarminDevice {
public:
    static constexpr char kMake[] = "Garmin";
    static constexpr bool kUsb = true;

    GarminUsbReceiver();
    ~GarminUsbReceiver() override;

    bool Pump() override;
    bool Chatter() override;
    static std::string SettingKey(int /*port*/) { return "GarminUsb/Socket"; }
    const Path& Device() const { return m_socket; }
    void Unplug() { m_connection.Reset(); }

    /// Whether data on the bulk pipe is announced on the interrupt pipe.
    bool announcesBulk = true;
    /// Whether an empty USB packet follows one that is full.
    bool endsFullPackets = true;
    /// The size of each transfer that has arrived, empty ones included.
    std::vector<size_t> transferSizes;

private:
    void HearTransfer(ByteSpan transfer);
    void SendPacket(uint8_t pipe, uint8_t layer, const GarminMessage& message);
    void Queue(uint8_t pipe, ByteSpan transfer);

    Path m_socket;
    UniqueFd m_listener;
    UniqueFd m_connection;
    std::deque<Bytes> m_outgoing;
};

}  // namespace kest::test
