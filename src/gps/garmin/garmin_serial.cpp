/*
 * Carries the packets of CGarminProtocol over a serial channel. Requests go out through Send,
 * which waits for an acknowledgement, or through Post, which does not. Whatever arrives passes
 * ReadVerified, which drops a frame that fails its check. In a transfer of records, FetchRecord's
 * own acknowledgements set the pace, one packet at a time.
 */
#include "gps/garmin/garmin_serial.h"

#include <algorithm>
#include <utility>

#include "gps/link/framing.h"
#include "gps/link/serial_channel.h"

namespace kest {
namespace {

constexpr GarminDialect kSerialDialect{
    .longestD304 = 24,
    .anyD300Mark = false,
    .trackHeaderBreaksTrack = false,
    .usesDisplayNames = false,
    .unacknowledged = false,
};

/// How often a damaged record is asked for again.
constexpr int kRepeats = 3;

Bytes FrameOf(const GarminPacket& packet) {
    return FinishPacket(static_cast<uint8_t>(packet.id), packet.data);
}

}  // namespace

CGarminSerial::CGarminSerial(CSerialChannel& channel)
    : CGarminProtocol(kSerialDialect), m_channel(channel) {}

bool CGarminSerial::GetCapabilities() {
    const TransferScope scope;
    if (!Send(GarminPacket::ProductRequest()) || !Receive(GarminId::ProductData)) return false;
    // One more packet about the product may come first.
    std::optional<Bytes> protocols = Receive(GarminId::Protocols);
    if (!protocols) protocols = Receive(GarminId::Protocols);
    if (protocols) m_types.ReadProtocols(*protocols, false, nullptr);
    return protocols.has_value();
}

bool CGarminSerial::PowerOff() { return Post(GarminPacket::ForCommand(GarminCommand::PowerOff)); }

bool CGarminSerial::Send(const GarminPacket& packet) {
    return m_channel.WritePacket(FrameOf(packet), CSerialChannel::Await::Acknowledgement);
}

bool CGarminSerial::Post(const GarminPacket& packet) {
    return m_channel.WritePacket(FrameOf(packet));
}

std::optional<GarminPacket> CGarminSerial::ReadVerified() {
    const std::optional<Bytes> frame = m_channel.ReadPacket();
    if (!frame || !VerifyPacket(*frame)) return std::nullopt;
    // The size byte is capped by what the frame really holds: a size of 10 in a frame with room
    // for 8 data bytes yields 8. The data begins after three leading bytes.
    const size_t size = std::min<size_t>((*frame)[2], frame->size() - kGarminFrameOverhead);
    return GarminPacket{GarminId{(*frame)[1]}, ToBytes(ByteSpan(*frame).subspan(3, size))};
}

// Consumes a packet even when its id is not the one wanted, so calling again looks at the one
// after it.
std::optional<Bytes> CGarminSerial::Receive(GarminId id) {
    std::optional<GarminPacket> packet = ReadVerified();
    if (!packet || packet->id != id) return std::nullopt;
    return std::move(packet->data);
}

bool CGarminSerial::ReceiveRecords(int count, CGarminRecords& records) {
    ScopedProgress progress(records.GetProgressText(count), count);
    for (int i = 0; i < count; ++i) {
        const std::optional<GarminPacket> record = FetchRecord(records);
        if (!record) return false;
        records.Take(*record);
        if (record->id != GarminId::TrackHeader) progress.Step();
        // Stopping here leaves the last record unacknowledged, while those already taken stay with
        // `records`.
        if (records.MayCancel() && CheckCancel()) return false;
    }
    // Acknowledges the last record, which no further FetchRecord does. The outcome is ignored,
    // since all the records are in by now.
    if (Post(GarminPacket::WithNumber(GarminId::Acknowledgement, records.GetRecordId()))) {
        Receive(GarminId::TransferComplete);
    }
    return true;
}

std::optional<GarminPacket> CGarminSerial::FetchRecord(const CGarminRecords& records) {
    // Acknowledging the packet before is what makes the receiver send the next. It does not look
    // at the id that is named.
    GarminId answer = GarminId::Acknowledgement;
    // One first try and kRepeats repeats make at most four reads per record. A failed write ends
    // them at once.
    for (int attempt = 0; attempt <= kRepeats; ++attempt) {
        if (!Post(GarminPacket::WithNumber(answer, records.GetRecordId()))) break;
        std::optional<GarminPacket> packet = ReadVerified();
        if (packet && records.Accepts(packet->id)) return packet;
        answer = GarminId::NegativeAcknowledgement;
    }
    return std::nullopt;
}

}  // namespace kest
