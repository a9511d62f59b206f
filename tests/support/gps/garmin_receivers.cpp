/*
 * Carries the packets of GarminDevice over two transports: a serial byte stream, and a socket that
 * stands for USB. Each takes its input apart into an id and data, passes them to Answer and frames
 * what comes back. An answer that opens with a record count is a series: the serial side sends it
 * packet by packet as acknowledgements arrive, while the USB side queues it whole on the bulk
 * pipe. Pump moves the USB traffic both ways without blocking.
 */
#include "support/gps/garmin_receivers.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <numeric>
#include <system_error>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace kest::test {
namespace {

constexpr uint8_t kDle = 0x10;
constexpr uint8_t kEtx = 0x03;
constexpr int kAck = 6;
constexpr int kNak = 21;
constexpr int kRecords = 27;

constexpr uint8_t kInterruptPipe = 0;
constexpr uint8_t kBulkPipe = 1;
constexpr uint8_t kUsbLayer = 0;
constexpr uint8_t kApplicationLayer = 20;
constexpr int kDataAvailable = 2;
constexpr int kStartSession = 5;
constexpr int kSessionStarted = 6;
constexpr size_t kUsbPacketSize = 64;

// Sums modulo 256. A whole serial packet, checksum included, gives 0.
uint8_t Sum(const Bytes& bytes) {
    return static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0));
}

}  // namespace

void GarminSerialReceiver::Hear(uint8_t byte) {
    // The second DLE of a pair does not count as a first one, so 10 10 03 is the data bytes 10 and
    // 03 and not the end of a packet.
    const bool escaped = std::exchange(m_afterDle, byte == kDle && !m_afterDle);
    if (m_afterDle) return;
    if (!escaped || byte == kDle) return m_incoming.push_back(byte);

    // After a single DLE, ETX ends the packet; another byte is the id that starts a new one, and
    // drops whatever was unfinished.
    const Bytes packet = std::exchange(m_incoming, byte == kEtx ? Bytes() : Bytes{byte});
    if (byte != kEtx || packet.size() < 3) return;
    // The 3 bytes beside the data are the id, the size and the checksum.
    if (refuses || Sum(packet) != 0 || packet[1] != packet.size() - 3) {
        return SendPacket({kNak, {packet[0], 0}});
    }
    HearPacket({packet[0], Bytes(packet.begin() + 2, packet.end() - 1)});
}

void GarminSerialReceiver::HearPacket(const GarminMessage& message) {
    if (message.id == kAck) {
        // Dropping the acknowledged packet brings the next to the front, to be sent below. A
        // negative acknowledgement drops nothing, so the same packet goes out again.
        if (!m_series.empty()) m_series.pop_front();
    } else if (message.id != kNak) {
        SendPacket({kAck, {static_cast<uint8_t>(message.id), 0}});
        const GarminMessages answer = Answer(message, data);
        // This also discards what was left of an earlier series, even if the new answer is empty.
        m_series.assign(answer.begin(), answer.end());
        // Only a series of records waits for acknowledgements.
        for (; !m_series.empty() && answer[0].id != kRecords; m_series.pop_front()) {
            SendPacket(m_series.front());
        }
    }
    if (!m_series.empty()) SendPacket(m_series.front());
}

void GarminSerialReceiver::SendPacket(const GarminMessage& message) {
    Bytes content = message.data;
    content.insert(content.begin(), static_cast<uint8_t>(content.size()));
    // Makes id, size, data and checksum add up to 0 modulo 256. Acknowledging id 10 gives 6 + 2 +
    // 10 + 0, so the checksum is 238.
    content.push_back(static_cast<uint8_t>(-Sum(content) - message.id));

    Bytes frame{kDle, static_cast<uint8_t>(message.id)};
    // Doubling comes after the size and checksum are worked out, so neither counts the extra
    // bytes.
    for (const uint8_t byte : content) frame.insert(frame.end(), byte == kDle ? 2 : 1, byte);
    frame.insert(frame.end(), {kDle, kEtx});
    Send(frame, 3);
}

GarminUsbReceiver::GarminUsbReceiver()
    : m_socket("/tmp/kest-garmin-" + std::to_string(getpid())),
      m_listener(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{AF_UNIX, {}};
    // Copying one byte less than the array holds keeps the closing zero. The path is then unlinked
    // because bind fails on one that exists.
    m_socket.native().copy(address.sun_path, sizeof address.sun_path - 1);
    ::unlink(address.sun_path);
    if (::bind(m_listener.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener.Get(), 4) != 0) {
        throw std::system_error(errno, std::generic_category(), m_socket);
    }
}

GarminUsbReceiver::~GarminUsbReceiver() { ::unlink(m_socket.c_str()); }

bool GarminUsbReceiver::Pump() {
    bool moved = false;
    for (Bytes message(4096);; moved = true) {
        if (!m_connection) {
            m_connection.Reset(::accept4(m_listener.Get(), nullptr, nullptr, SOCK_NONBLOCK));
            // Whatever was queued while nobody was connected is dropped, so a new connection
            // starts clean.
            m_outgoing.clear();
        }
        const ssize_t size = ::recv(m_connection.Get(), message.data(), message.size(), 0);
        if (size > 0) {
            // The first byte of a message is the pipe, not part of the transfer.
            HearTransfer(ByteSpan(message).subspan(1, static_cast<size_t>(size) - 1));
        } else if (m_connection && (size == 0 || errno != EAGAIN)) {
            Unplug();
        } else {
            break;
        }
    }
    for (; !m_outgoing.empty(); m_outgoing.pop_front(), moved = true) {
        const Bytes& message = m_outgoing.front();
        // A message that cannot be sent now stays at the front for the next Pump.
        if (::send(m_connection.Get(), message.data(), message.size(), MSG_NOSIGNAL) < 0) break;
    }
    // The count passes the limit when a packet beyond it is held back. With a limit of 2, two
    // packets go out and the third attempt pulls the plug, once the queue is empty.
    if (m_outgoing.empty() && framesSent > faults.unpluggedAfter) Unplug();
    return moved;
}

bool GarminUsbReceiver::Chatter() {
    if (faults.chatter.empty()) return false;
    Queue(kBulkPipe, faults.chatter);
    return Pump();
}

void GarminUsbReceiver::HearTransfer(ByteSpan transfer) {
    transferSizes.push_back(transfer.size());
    ByteReader reader(transfer);
    const uint32_t layer = reader.ReadU32();
    const int id = reader.ReadI32();
    const Bytes content = reader.ReadBytes(reader.ReadU32());
    if (!reader.Ok()) return;
    if (layer == kUsbLayer) {
        if (id == kStartSession) SendPacket(kInterruptPipe, kUsbLayer, {kSessionStarted, Bytes(4)});
        return;
    }

    const GarminMessages answer = Answer({id, content}, data);
    const bool bulk = !answer.empty() && answer[0].id == kRecords;
    // The announcement has to come before the bulk data it speaks of.
    if (bulk && announcesBulk) SendPacket(kInterruptPipe, kUsbLayer, {kDataAvailable, {}});
    for (const GarminMessage& message : answer) {
        SendPacket(bulk ? kBulkPipe : kInterruptPipe, kApplicationLayer, message);
    }
}

void GarminUsbReceiver::SendPacket(uint8_t pipe, uint8_t layer, const GarminMessage& message) {
    // Packets held back are counted too, which Pump relies on to unplug.
    if (framesSent++ >= std::min(faults.silentAfter, faults.unpluggedAfter)) return;
    // The exchange empties the stray data, so it goes out once, ahead of a bulk packet.
    if (pipe == kBulkPipe && !faults.stray.empty()) Queue(pipe, std::exchange(faults.stray, {}));
    ByteWriter packet;
    packet.WriteU32(layer);
    packet.WriteI32(message.id);
    packet.WriteU32(static_cast<uint32_t>(message.data.size()));
    packet.WriteBytes(message.data);
    Queue(pipe, packet.Data());
}

void GarminUsbReceiver::Queue(uint8_t pipe, ByteSpan transfer) {
    // A piece shorter than 64 bytes ends the transfer: 130 bytes go as 64, 64 and 2. Exactly 64
    // are followed by an empty piece, unless endsFullPackets is off.
    for (size_t size = kUsbPacketSize; size == kUsbPacketSize; transfer = transfer.subspan(size)) {
        size = std::min(transfer.size(), kUsbPacketSize);
        if (size == 0 && !endsFullPackets) break;
        Bytes& message = m_outgoing.emplace_back(ToBytes(transfer.first(size)));
        message.insert(message.begin(), pipe);
    }
}

}  // namespace kest::test
