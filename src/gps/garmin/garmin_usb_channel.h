#pragma once

#include <memory>
#include <optional>

#include "gps/garmin/garmin_packet.h"
#include "gps/garmin/usb_pipes.h"

namespace kest {

class CTrafficLog;

/// Moves whole Garmin packets through the USB pipes, and logs each. While it is closed, everything
/// fails.
///
/// A receiver sends short answers on the interrupt pipe, and announces longer ones there that it
/// sends on the bulk pipe. Some leave the announcement out.
class CGarminUsbChannel {
public:
    explicit CGarminUsbChannel(CTrafficLog& log) : m_log(log) {}

    /// Finds the receiver that the settings name, and starts a session with it.
    bool Open();
    void Close();

    bool WritePacket(const GarminPacket& packet);
    /// The next packet, looked for on the interrupt pipe first.
    std::optional<GarminPacket> ReceivePacket();
    /// Readies ReceiveNextPacket: a series starts on the bulk pipe once that has carried a packet.
    void BeginSeries() { m_pipe = m_interruptOptional ? UsbPipe::Bulk : UsbPipe::Interrupt; }
    /// The next packet of a series, looked for where the one before it came from.
    std::optional<GarminPacket> ReceiveNextPacket();

private:
    enum class Layer : uint8_t { Usb = 0, Application = 20 };
    struct Packet {
        Layer layer;
        uint16_t id;
        Bytes data;
    };

    bool StartSession();
    bool GarminUSBWrite(const Packet& packet);
    /// Falls back from the interrupt pipe to the bulk pipe.
    std::optional<Packet> GarminUSBRead();
    std::optional<Packet> ReadFromPipe();
    std::optional<Bytes> ReadChunk(const Deadline& deadline);
    /// The size of the packet that `chunk` starts; nothing if it starts none.
    std::optional<size_t> CheckStart(ByteSpan chunk);

    CTrafficLog& m_log;
    std::unique_ptr<CUsbPipes> m_pipes;
    UsbPipe m_pipe = UsbPipe::Interrupt;
    /// The start of a packet that came in place of the empty one that ends the packet before.
    Bytes m_readAhead;
    bool m_interruptOptional = false;
};

}  // namespace kest
