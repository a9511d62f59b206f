#include "support/handheld/simulator/link_layer.h"

#include <algorithm>

#include "devlink/wirelink/lzrw1.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace kest::test::handheld {

namespace {

enum : uint8_t {
    kAcknowledge = 0x06,
    kStart = 0xF0,
    kMore,
    kAccepted,
    kRefused,
    kEscape,
    kNothingYet,
    kAbort = 0xFE,
    kEnd,
};

constexpr std::array<bool, 256> kIsReserved = [] {
    std::array<bool, 256> reserved{};
    for (const char byte : std::string_view("\x05\x06\xF0\xF1\xF2\xF3\xF4\xF5\xFE\xFF"))
        reserved[static_cast<uint8_t>(byte)] = true;
    return reserved;
}();
constexpr size_t kMaxMessage = 131072;
constexpr size_t kCompressAbove = 4096;
/// Short enough for a packet in which every byte is stuffed.
constexpr size_t kDataPerPacket = 8000;
/// The PC's packets, unstuffed, are no longer.
constexpr size_t kLongestPacket = 16384;

/// The remainder of the bytes, as one long polynomial, modulo x^16 + x^12 + x^5 + 1. Each byte
/// moves the remainder up by eight places. What passes x^16 comes back as itself times
/// x^12 + x^5 + 1, and its four top bits, which that takes past x^16 again, come back the same way.
uint16_t Checksum(ByteSpan bytes) {
    uint32_t remainder = 0;
    for (const uint8_t byte : bytes) {
        uint32_t high = remainder >> 8;
        high ^= high >> 4;
        remainder = ((remainder << 8 | byte) ^ high << 12 ^ high << 5 ^ high) & 0xFFFF;
    }
    return static_cast<uint16_t>(remainder);
}

}  // namespace

bool Faults::Arm(const std::string& name, int count) {
    if (!m_counts.contains(name)) return false;
    m_counts[name] = count;
    return true;
}

bool Faults::Fire(const std::string& name) {
    int& count = m_counts.at(name);
    return count > 0 && count-- > 0;
}

LinkLayer::Packet LinkLayer::ReadPacket() {
    for (uint8_t byte = 0; byte != kStart;) {
        byte = m_port.Read();
        if (byte == kAcknowledge || byte == kStart) m_port.StopGreeting();
    }
    Packet packet;
    packet.body.reserve(kLongestPacket);
    for (;;) {
        const uint8_t byte = m_port.Read();
        packet.isLast = byte == kEnd;
        if (byte == kEnd || byte == kMore) return packet;
        packet.body.push_back(byte == kEscape ? m_port.Read() ^ kEscape : byte);
    }
}

/// The next sound packet, without its checksum.
LinkLayer::Packet LinkLayer::AcceptPacket() {
    for (;;) {
        Packet packet = ReadPacket();
        if (m_faults.Fire("ignore")) continue;
        const size_t size = packet.body.size() - 2;
        const bool isSound = packet.body.size() > 2 && Checksum({packet.body.data(), size}) ==
                                                           LoadBig<uint16_t>(&packet.body[size]);
        if (m_faults.Fire("abort")) {
            WriteByte(kAbort);
        } else if (!isSound || m_faults.Fire("refuse")) {
            WriteByte(kRefused);
        } else {
            packet.body.resize(size);
            return packet;
        }
    }
}

Bytes LinkLayer::Receive() {
    Bytes data;
    bool compressed = false;
    size_t length = 0;
    for (size_t expected = 0;; ++expected) {
        const Packet packet = AcceptPacket();
        ByteReader in(packet.body, Endian::Big);
        const uint8_t counter = in.ReadU8();
        if (counter == 0) {  // Also when the PC has given up on the message before.
            compressed = in.ReadU8() & 1;
            length = in.ReadU32();
            data.clear();
            expected = 0;
        }
        const bool fits = counter == expected && length <= kMaxMessage;
        if (fits && packet.isLast)
            m_pending.assign(1, kAccepted);
        else
            WriteByte(fits ? kAccepted : kAbort);
        data.insert(data.end(), in.Rest().begin(), in.Rest().end());
        if (!fits || !packet.isLast) continue;

        m_lastArrival = std::to_string(expected + 1) + (compressed ? " compressed" : "");
        return compressed ? wirelink::DecompressLzrw1(data, length).value_or(Bytes()) : data;
    }
}

void LinkLayer::Send(ByteSpan message) {
    const auto packed =
        message.size() > kCompressAbove ? wirelink::CompressLzrw1(message) : std::nullopt;
    ByteSpan rest = packed ? *packed : message;
    for (uint8_t counter = 0; !rest.empty(); ++counter) {
        ByteWriter body(Endian::Big);
        body.WriteU8(counter);
        if (counter == 0) {
            body.WriteU8(packed.has_value());
            body.WriteU32(static_cast<uint32_t>(message.size()));
        }
        const size_t size = std::min(rest.size(), kDataPerPacket);
        body.WriteBytes(std::exchange(rest, rest.subspan(size)).first(size));
        if (!SendPacket({body.Take(), rest.empty()})) return;
    }
    m_port.Write(std::exchange(m_pending, {}));  // The acknowledgement of a request with no reply.
}

bool LinkLayer::SendPacket(const Packet& packet) {
    for (int tries = 0; tries < 3; ++tries) {
        ByteWriter plain(Endian::Big);
        plain.WriteBytes(packet.body);
        plain.WriteU16(Checksum(packet.body) ^ m_faults.Fire("spoil"));
        Bytes line = std::exchange(m_pending, {});
        line.reserve(line.size() + 2 + 2 * plain.Data().size());  // Every byte may be stuffed.
        line.push_back(kStart);
        for (const uint8_t byte : plain.Data()) {
            if (kIsReserved[byte]) line.push_back(kEscape);
            line.push_back(kIsReserved[byte] ? byte ^ kEscape : byte);
        }
        line.push_back(packet.isLast ? kEnd : kMore);
        // Reminders that came while we were slow are skipped below, with anything else that
        // answers no packet.
        m_port.Write(line);

        uint8_t answer = 0;
        while (answer != kAccepted && answer != kRefused && answer != kAbort)
            answer = m_port.Read();
        if (answer != kRefused) return answer == kAccepted;
    }
    return false;
}

}  // namespace kest::test::handheld
