#pragma once

#include <array>

#include "devlink/wirelink/wire.h"
#include "platform/base/last_error.h"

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
    /// A packet as it travels, stuffed, is never longer.
    static constexpr size_t kLongestLine = 16385;

    explicit hlvCPacketLayer(hlvCWire& wire) : m_wire(wire) {}

    /// Long messages are compressed where that pays.
    bool SendMessage(ByteSpan message);
    /// Waits for the beginning of a message for as long as the device is there.
    bool ReceiveMessage(Bytes& message, size_t capacity);
    bool SendControlByte(ControlByte byte);

private:
    enum class Arrival { Packet, LastPacket, Spoiled, Nothing, Failure };

    size_t BuildPacket(ByteSpan header, ByteSpan data);
    bool TransmitPacket();
    bool WritePieces();

    uint32_t ReadByte(const Deadline& deadline, uint8_t& byte) {
        if (m_unread.empty())
            if (const uint32_t error = ReadMore(deadline)) return error;
        byte = m_unread.front();
        m_unread = m_unread.subspan(1);
        return kErrorSuccess;
    }
    /// Reads what the wire has into m_unread.
    uint32_t ReadMore(const Deadline& deadline);
    Arrival ReadPacket(Milliseconds patience);
    bool HasGoodChecksum() const;
    bool Abort();

    hlvCWire& m_wire;
    std::array<uint8_t, kLongestLine> m_line;  ///< The packet being sent, as it travels.
    size_t m_lineSize = 0;
    Bytes m_packet;  ///< The packet being received, unstuffed.
    std::array<uint8_t, 4096> m_input;
    ByteSpan m_unread;
    bool m_overdue = false;  ///< The latest read began after its deadline.
};

}  // namespace kest::wirelink
