/*
 * Runs Garmin transfers over USB by passing packets to the channel and records to their collector.
 * A download is first read to its end into memory and decoded after that, so decoding does not
 * hold up the reading. GetCapabilities asks for the product data, then reads the protocol array
 * that follows and fills the record types from it.
 */
#include "gps/garmin/garmin_usb.h"

#include <iterator>
#include <utility>

#include "gps/garmin/garmin_usb_channel.h"

namespace kest {
namespace {

constexpr GarminDialect kUsbDialect{
    .longestD304 = 27,
    .anyD300Mark = true,
    .trackHeaderBreaksTrack = true,
    .usesDisplayNames = true,
    .unacknowledged = true,
};

// Reading takes about four times as long as decoding, and the progress shows both.
constexpr int kReadPerStep = 8;
constexpr int kDecodedPerStep = 32;
/// A receiver that sends this many packets more than it announced is not going to stop.
constexpr int kSparePackets = 256;

}  // namespace

CGarminUsb::CGarminUsb(CGarminUsbChannel& channel, CTrafficLog& log)
    : CGarminProtocol(kUsbDialect), m_channel(channel), m_log(log) {}

bool CGarminUsb::GetCapabilities() {
    const TransferScope scope;
    if (!Send(GarminPacket::ProductRequest()) || !Receive(GarminId::ProductData)) return false;
    // Until a new array has been read, the types come from the preference, also when one of the
    // returns below is taken.
    m_types.Forget();
    // One more packet about the product may come first.
    std::optional<GarminPacket> packet = m_channel.ReceivePacket();
    if (packet && packet->id != GarminId::Protocols) packet = m_channel.ReceivePacket();
    if (!packet || packet->id != GarminId::Protocols) return false;
    m_types.ReadProtocols(packet->data, true, &m_log);
    return true;
}

bool CGarminUsb::PowerOff() { return Send(GarminPacket::ForCommand(GarminCommand::PowerOff)); }

bool CGarminUsb::Send(const GarminPacket& packet) { return m_channel.WritePacket(packet); }

std::optional<Bytes> CGarminUsb::Receive(GarminId id) {
    std::optional<GarminPacket> packet = m_channel.ReceivePacket();
    if (!packet || packet->id != id) return std::nullopt;
    return std::move(packet->data);
}

bool CGarminUsb::ReceiveRecords(int count, CGarminRecords& records) {
    // For 100 records this is 12 + 3 + 1 = 16. Reading steps at packets 8 to 96, which is 12
    // times, and decoding at indexes 0, 32, 64 and 96.
    const int steps = count > 0 ? count / kReadPerStep + count / kDecodedPerStep + 1 : 0;
    ScopedProgress progress(records.GetProgressText(count), steps);
    const std::vector<GarminPacket> packets = ReadSeries(count, progress);
    for (size_t i = 0; i < packets.size(); ++i) {
        if (i % kDecodedPerStep == 0) progress.Step();
        records.Take(packets[i]);
    }
    // For routes, success means that the closing packet arrived; for other downloads the collector
    // compares with the announced count.
    if (records.GetCommand() != GarminCommand::SendRoutes) return records.TookAll(count);
    return !packets.empty() && packets.back().id == GarminId::TransferComplete;
}

std::vector<GarminPacket> CGarminUsb::ReadSeries(int count, ScopedProgress& progress) {
    std::vector<GarminPacket> packets;
    m_channel.BeginSeries();
    while (std::ssize(packets) < count + kSparePackets) {
        std::optional<GarminPacket> packet = m_channel.ReceiveNextPacket();
        // A silent receiver ends the series, but what came before is still returned and decoded.
        if (!packet) break;
        packets.push_back(std::move(*packet));
        // The closing packet stays in the list, because ReceiveRecords looks for it at the back.
        if (packets.back().id == GarminId::TransferComplete) break;
        if (packets.size() % kReadPerStep == 0) progress.Step();
    }
    return packets;
}

}  // namespace kest
