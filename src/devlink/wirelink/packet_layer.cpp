#include "devlink/wirelink/packet_layer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "devlink/wirelink/lzrw1.h"
#include "devlink/wirelink/time_limits.h"
#include "platform/base/byte_reader.h"
#include "platform/base/last_error.h"

namespace kest::wirelink {

namespace {

constexpr uint8_t kStart = 0xF0;
constexpr uint8_t kEndWithMore = 0xF1;
constexpr uint8_t kEndOfMessage = 0xFF;
constexpr uint8_t kEscape = 0xF4;
constexpr uint8_t kCompressedFlag = 1;

constexpr size_t kFullLine = 16379;
constexpr size_t kMaxPacket = 16384;
constexpr size_t kChecksumSize = 2;
// A full line may still grow by the second half of a stuffed byte, the stuffed checksum and the
// end byte.
static_assert(kFullLine + 1 + 2 * kChecksumSize + 1 <= hlvCPacketLayer::kLongestLine);
constexpr size_t kCompressAbove = 4096;
constexpr size_t kLeastSaving = 8;
constexpr int kMaxTries = 3;
/// Far more than the longest message needs; it ends an exchange that never gets anywhere.
constexpr int kMaxPacketsPerMessage = 4096;

// The handheld expects a packet in pieces, and the last bytes of a long one in a write of their
// own.
constexpr size_t kMaxPiece = 4096;
constexpr size_t kSplitFrom = 64;
constexpr size_t kTailSize = 2;

constexpr std::array<uint16_t, 256> kChecksumTable = [] {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        unsigned value = i << 8;
        for (int bit = 0; bit < 8; ++bit) value = value << 1 ^ (value & 0x8000 ? 0x1021 : 0);
        table[i] = static_cast<uint16_t>(value);
    }
    return table;
}();

bool NeedsStuffing(uint8_t byte) {
    return byte == 0x05 || byte == 0x06 || (byte >= 0xF0 && byte <= 0xF5) || byte >= 0xFE;
}

/// Returns the end of what it wrote.
uint8_t* Stuff(uint8_t* out, uint8_t byte) {
    if (NeedsStuffing(byte)) {
        *out++ = kEscape;
        byte ^= kEscape;
    }
    *out++ = byte;
    return out;
}

bool Succeeded(uint32_t error) { return error == kErrorSuccess || FailWith(error); }

/// The packets of one message as they arrive.
class Assembly {
public:
    bool HasBegun() const { return m_packets > 0; }

    /// False when the packet is out of turn, or announces too much.
    bool Add(ByteSpan body, size_t capacity) {
        ByteReader in(body, Endian::Big);
        if (in.ReadU8() != static_cast<uint8_t>(m_packets)) return false;
        if (m_packets++ == 0) {
            m_compressed = in.ReadU8() & kCompressedFlag;
            m_length = in.ReadU32();
            if (!in.Ok() || m_length > capacity) return false;
        }
        const ByteSpan data = in.ReadSpan(std::min(in.Remaining(), m_length - m_data.size()));
        m_data.insert(m_data.end(), data.begin(), data.end());
        return true;
    }

    /// False unless the message has the announced length.
    bool Finish(Bytes& message) {
        std::optional<Bytes> whole =
            m_compressed ? DecompressLzrw1(m_data, m_length) : std::move(m_data);
        if (!whole || whole->size() != m_length) return false;
        message = std::move(*whole);
        return true;
    }

private:
    size_t m_packets = 0;
    bool m_compressed = false;
    size_t m_length = 0;
    Bytes m_data;
};

}  // namespace

uint16_t PacketChecksum(ByteSpan bytes, uint16_t checksum) {
    for (const uint8_t byte : bytes)
        checksum = static_cast<uint16_t>(kChecksumTable[checksum >> 8] ^ byte ^ checksum << 8);
    return checksum;
}

bool hlvCPacketLayer::SendControlByte(ControlByte byte) {
    return Succeeded(m_wire.Write(AsBytes(&byte, 1)));
}

bool hlvCPacketLayer::SendMessage(ByteSpan message) {
    const auto packed = message.size() > kCompressAbove ? CompressLzrw1(message) : std::nullopt;
    const bool compressed = packed && packed->size() + kLeastSaving < message.size();
    // The packet counter; only the first packet also has the flags and the length.
    std::array<uint8_t, 6> header = {0, compressed ? kCompressedFlag : uint8_t{0}};
    StoreBig(&header[2], static_cast<uint32_t>(message.size()));

    size_t headerSize = header.size();
    for (ByteSpan rest = compressed ? *packed : message; !rest.empty(); ++header[0]) {
        rest = rest.subspan(BuildPacket({header.data(), std::exchange(headerSize, 1)}, rest));
        if (!TransmitPacket()) return false;
    }
    return true;
}

/// Returns how much of `data` went in.
size_t hlvCPacketLayer::BuildPacket(ByteSpan header, ByteSpan data) {
    uint8_t* const start = m_line.data();
    uint8_t* out = start;
    *out++ = kStart;
    for (const uint8_t byte : header) out = Stuff(out, byte);
    size_t used = 0;
    while (used < data.size() && static_cast<size_t>(out - start) < kFullLine)
        out = Stuff(out, data[used++]);
    const uint16_t checksum = PacketChecksum(data.first(used), PacketChecksum(header));
    out = Stuff(out, static_cast<uint8_t>(checksum >> 8));
    out = Stuff(out, static_cast<uint8_t>(checksum));
    *out++ = used == data.size() ? kEndOfMessage : kEndWithMore;
    m_lineSize = out - start;
    return used;
}

bool hlvCPacketLayer::TransmitPacket() {
    for (int tries = 0; tries < kMaxTries; ++tries) {
        m_unread = {};
        m_wire.Purge();
        if (!WritePieces()) return false;

        const Deadline deadline(kControlByteLimit);
        ControlByte answer;
        do {
            uint8_t byte = 0;
            if (!Succeeded(ReadByte(deadline, byte))) return false;
            answer = ControlByte{byte};
            if (answer == ControlByte::Accepted) return true;
            if (answer == ControlByte::Abort) return FailWith(kErrorCancelled);
        } while (answer != ControlByte::Refused && answer != ControlByte::NothingYet);
    }
    return FailWith(kErrorWriteFault);
}

bool hlvCPacketLayer::WritePieces() {
    for (ByteSpan rest(m_line.data(), m_lineSize); !rest.empty();) {
        size_t size = std::min(rest.size(), kMaxPiece);
        if (size == rest.size() && size >= kSplitFrom) size -= kTailSize;
        if (!Succeeded(m_wire.Write(rest.first(size)))) return false;
        rest = rest.subspan(size);
    }
    return true;
}

uint32_t hlvCPacketLayer::ReadMore(const Deadline& deadline) {
    // Bytes that keep coming and mean nothing must not put the limit off.
    if (std::exchange(m_overdue, deadline.Expired()) && m_overdue) return kErrorTimeout;
    size_t count = 0;
    if (const uint32_t error = m_wire.Read(deadline, m_input, count)) return error;
    m_unread = {m_input.data(), count};
    return kErrorSuccess;
}

/// Waits for up to `patience` for a packet to begin, and reads it into m_packet.
hlvCPacketLayer::Arrival hlvCPacketLayer::ReadPacket(Milliseconds patience) {
    m_packet.clear();
    bool inside = false, escaped = false;
    for (Deadline deadline(patience); m_packet.size() <= kMaxPacket;) {
        if (inside && m_unread.empty()) deadline = Deadline(kPacketSilenceLimit);
        uint8_t byte = 0;
        const uint32_t error = ReadByte(deadline, byte);
        if (error == kErrorTimeout) return inside ? Arrival::Spoiled : Arrival::Nothing;
        if (!Succeeded(error)) return Arrival::Failure;

        if (ControlByte{byte} == ControlByte::Abort) {
            SetLastError(kErrorCancelled);
            return Arrival::Failure;
        } else if (!inside) {
            inside = byte == kStart;
        } else if (std::exchange(escaped, false)) {
            m_packet.push_back(byte ^ kEscape);  // Which may look like an end byte.
        } else if (byte == kEscape) {
            escaped = true;
        } else if (byte == kEndWithMore || byte == kEndOfMessage) {
            return byte == kEndWithMore ? Arrival::Packet : Arrival::LastPacket;
        } else {
            m_packet.push_back(byte);
        }
    }
    return Arrival::Spoiled;
}

bool hlvCPacketLayer::HasGoodChecksum() const {
    const size_t bodySize = m_packet.size() - kChecksumSize;
    return PacketChecksum({m_packet.data(), bodySize}) == LoadBig<uint16_t>(&m_packet[bodySize]);
}

bool hlvCPacketLayer::Abort() {
    SendControlByte(ControlByte::Abort);
    return FailWith(kErrorInvalidData);
}

bool hlvCPacketLayer::ReceiveMessage(Bytes& message, size_t capacity) {
    Assembly assembly;
    for (int tries = 0, packets = 0; tries < kMaxTries && packets < kMaxPacketsPerMessage;) {
        const bool begun = assembly.HasBegun() || tries > 0;
        const Arrival arrival = ReadPacket(begun ? kPacketSilenceLimit : kReplyReminderInterval);
        if (arrival == Arrival::Failure) return false;
        const bool whole = arrival == Arrival::Packet || arrival == Arrival::LastPacket;
        packets += whole;

        ControlByte answer = ControlByte::Accepted;
        if (arrival == Arrival::Nothing && !begun) {
            answer = ControlByte::NothingYet;
        } else if (whole && m_packet.size() <= kChecksumSize) {
            // Acknowledged, though it holds nothing.
        } else if (!whole || !HasGoodChecksum()) {
            answer = ControlByte::Refused;
            ++tries;
        } else if (!assembly.Add({m_packet.data(), m_packet.size() - kChecksumSize}, capacity)) {
            return Abort();
        } else if (arrival == Arrival::LastPacket) {
            return SendControlByte(answer) &&
                   (assembly.Finish(message) || FailWith(kErrorInvalidData));
        } else {
            tries = 0;
        }
        if (!SendControlByte(answer)) return false;
    }
    return FailWith(kErrorReadFault);
}

}  // namespace kest::wirelink
