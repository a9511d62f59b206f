#pragma once

#include <array>

#include "devlink/wirelink/wire.h"

namespace kest::wirelink {

enum class ControlByte : uint8_t {
    Accepted = 0xF2,
    Refused = 0xF3,
    NothingYet = 0xF5,
    Abort = 0xFE
};

/// The packets' checksum. It uses the table of the usual CCITT sum, but not its step.
uint16_t PacketChecksum(ByteSpan bytes, uint16_t checksum = 0);

/// Carries whole messages over a wire in stuffed, checksummed packets, each of which the other side
/// acknowledges. A failure leaves its reason in the last error.
class hlvCPacketLayer {
public:
    explicit hlvCPacketLayer(hlvCWire& wire) : m_wire(wire) {}

    /// Long messages are compressed where that pays.
    bool SendMessage(ByteSpan message);
    /// Waits for the beginning of a message for as long as the device is there.
    bool ReceiveMessage(Bytes& message, size_t capacity);
    bool SendControlByte(ControlByte byte);

private:
    enum class Arrival { Packet, LastPacket, Spoiled, Nothing, Failure };

    size_t BuildPacket(ByteSpan header, ByteSpan data);
    void Stuff(uint8_t byte);
    bool TransmitPacket();
    bool WritePieces();

    uint32_t ReadByte(const Deadline& deadline, uint8_t& byte);
    Arrival ReadPacket(Milliseconds patience);
    bool HasGoodChecksum() const;
    bool Abort();

    hlvCWire& m_wire;
    Bytes m_line;    ///< The packet being sent, as it travels.
    Bytes m_packet;  ///< The packet being received, unstuffed.
    std::array<uint8_t, 4096> m_input;
    ByteSpan m_unread;
    bool m_overdue = false;  ///< The latest read began after its deadline.
};

}  // namespace kest::wirelink
