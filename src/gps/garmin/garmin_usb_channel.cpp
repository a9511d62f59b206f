/*
 * Turns Garmin packets into USB transfers and puts incoming chunks together into packets again. A
 * read passes from ReceivePacket or ReceiveNextPacket through GarminUSBRead, which picks the pipe,
 * to ReadFromPipe, which collects chunks until the size in the header is reached. The current pipe
 * and a chunk read too early are kept between calls, so the result of one read affects where the
 * next one starts. Open has to succeed before packets can move.
 */
#include "gps/garmin/garmin_usb_channel.h"

#include <string>
#include <utility>

#include "gps/link/time_limits.h"
#include "gps/link/traffic_log.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/last_error.h"
#include "platform/base/number_text.h"
#include "platform/base/settings.h"

namespace kest {
namespace {

constexpr uint16_t kDefaultVendorId = 0x091E;
constexpr uint16_t kDefaultProductId = 0x0003;

// The ids of the USB layer.
constexpr uint16_t kDataAvailable = 2;
constexpr uint16_t kStartSession = 5;
constexpr uint16_t kSessionStarted = 6;

// Type, 3 bytes skipped, 16-bit id, 2 bytes skipped, 32-bit data size: 1 + 3 + 2 + 2 + 4.
constexpr size_t kHeaderSize = 12;
/// After the first chunk of a packet.
constexpr size_t kMaxBytesToCome = 4096;
constexpr int kSessionReads = 3;

const std::string kReadNote = "CGpsUSBLink:GarminUSBRead - ";

struct Header {
    explicit Header(ByteSpan chunk) {
        ByteReader reader(chunk);
        type = reader.ReadU8();
        reader.Skip(3);
        id = reader.ReadU16();
        reader.Skip(2);
        dataSize = reader.ReadU32();
    }

    uint8_t type;
    uint16_t id;
    uint32_t dataSize;
};

// A socket in the settings takes precedence, and the USB ids are then not read.
std::unique_ptr<CUsbPipes> OpenPipes() {
    if (const Path socket = ReadSetting("GarminUsb/Socket"); !socket.empty()) {
        return OpenSocketPipes(socket);
    }
    return OpenLibUsbPipes(
        static_cast<uint16_t>(ReadIntSetting("GarminUsb/VendorId", kDefaultVendorId)),
        static_cast<uint16_t>(ReadIntSetting("GarminUsb/ProductId", kDefaultProductId)));
}

}  // namespace

bool CGarminUsbChannel::Open() {
    Close();
    m_pipes = OpenPipes();
    // If no pipes were opened, this fails too, as GarminUSBWrite refuses to work without them.
    // After a failed start the pipes are given up, so a non-null pointer means a running session.
    if (!StartSession()) Close();
    return m_pipes != nullptr;
}

void CGarminUsbChannel::Close() {
    m_pipes.reset();
    // A chunk left from the old connection would otherwise be taken for the start of the first
    // packet of the new one.
    m_readAhead.clear();
}

bool CGarminUsbChannel::StartSession() {
    if (!GarminUSBWrite({Layer::Usb, kStartSession, {}})) return false;
    for (int read = 0; read < kSessionReads; ++read) {
        // Set before each try, because a read that found nothing here has moved on to the bulk
        // pipe.
        m_pipe = UsbPipe::Interrupt;
        const std::optional<Packet> packet = GarminUSBRead();
        if (packet && packet->layer == Layer::Usb && packet->id == kSessionStarted) return true;
    }
    return false;
}

bool CGarminUsbChannel::WritePacket(const GarminPacket& packet) {
    return GarminUSBWrite({Layer::Application, static_cast<uint16_t>(packet.id), packet.data});
}

// The type and the id each fill 32 bits, which covers the bytes that Header skips. With 64-byte
// USB packets, 52 bytes of data make a transfer of 64, so an empty one must follow; 50 bytes make
// 62, and the short packet ends the transfer itself. Both writes share one deadline.
bool CGarminUsbChannel::GarminUSBWrite(const Packet& packet) {
    if (!m_pipes) return false;
    ByteWriter bytes;
    bytes.WriteU32(static_cast<uint8_t>(packet.layer));
    bytes.WriteU32(packet.id);
    bytes.WriteU32(static_cast<uint32_t>(packet.data.size()));
    bytes.WriteBytes(packet.data);

    m_log.LogPacket(static_cast<int>(packet.layer), packet.id, packet.data, false);
    const Deadline deadline(kUsbWriteLimit);
    if (!m_pipes->Write(bytes.Data(), deadline)) return false;
    // Only a USB packet that is not full tells the receiver that the transfer is over.
    if (bytes.Size() % m_pipes->GetPacketSize() != 0) return true;
    m_log.LogLine("CGpsUSBLink:GarminUSBWrite - Writing zero-length packet!");
    return m_pipes->Write({}, deadline);
}

std::optional<GarminPacket> CGarminUsbChannel::ReceivePacket() {
    m_pipe = UsbPipe::Interrupt;
    return ReceiveNextPacket();
}

// Packets of the USB layer are passed over. The limit stops a receiver that keeps sending them
// from holding the caller for ever; it is checked after such a packet, so an application packet
// that arrives late is still returned.
std::optional<GarminPacket> CGarminUsbChannel::ReceiveNextPacket() {
    const Deadline patience(kUselessRepliesLimit);
    while (std::optional<Packet> packet = GarminUSBRead()) {
        if (packet->layer == Layer::Application) {
            return GarminPacket{GarminId{packet->id}, std::move(packet->data)};
        }
        if (patience.Expired()) break;
    }
    return std::nullopt;
}

std::optional<CGarminUsbChannel::Packet> CGarminUsbChannel::GarminUSBRead() {
    if (!m_pipes) return std::nullopt;
    // With a chunk read ahead, the next packet has already begun, so no announcement is awaited.
    if (m_pipe == UsbPipe::Interrupt && m_readAhead.empty()) {
        std::optional<Packet> packet = ReadFromPipe();
        // Anything but the announcement of bulk data is itself the answer.
        if (packet && (packet->layer != Layer::Usb || packet->id != kDataAvailable)) return packet;
        if (!packet) m_log.LogLine(kReadNote + "TIMED OUT on Interrupt - going to check Bulk...");
        // Reached after an announcement and after a timeout alike, which serves receivers that
        // announce nothing. The pipe stays on bulk for later calls until ReceivePacket or
        // BeginSeries sets it again.
        m_pipe = UsbPipe::Bulk;
    }
    std::optional<Packet> packet = ReadFromPipe();
    if (!packet) m_log.LogLine(kReadNote + "TIMED OUT on Bulk");
    return packet;
}

// One deadline covers all chunks of a packet. If it runs out halfway, the chunks collected so far
// are dropped.
std::optional<CGarminUsbChannel::Packet> CGarminUsbChannel::ReadFromPipe() {
    const Deadline deadline(kUsbReadLimit);
    Bytes bytes;
    std::optional<size_t> total;
    size_t lastChunkSize = 0;
    while (!total || bytes.size() < *total) {
        const std::optional<Bytes> chunk = ReadChunk(deadline);
        if (!chunk) return std::nullopt;
        // An empty chunk can be the end of an earlier transfer, so it neither starts nor ends a
        // packet.
        if (chunk->empty()) continue;
        if (total) {
            m_log.LogInt("GarminUSBRead - adding NumBytes to packet",
                         static_cast<int>(chunk->size()));
        } else if (total = CheckStart(*chunk); !total) {
            // A chunk that starts no known packet is dropped, and the search goes on with the next
            // one.
            continue;
        }
        bytes.insert(bytes.end(), chunk->begin(), chunk->end());
        lastChunkSize = chunk->size();
    }
    // A full last chunk should be followed by an empty one. If data comes instead, it belongs to
    // the next packet and is kept for ReadChunk; an empty chunk or a timeout leaves nothing to
    // keep.
    if (lastChunkSize == m_pipes->GetPacketSize()) {
        m_log.LogLine(kReadNote + "64-byte-multiple packet received!");
        m_readAhead = ReadChunk(deadline).value_or(Bytes());
    }

    const Header header(bytes);
    // Bytes beyond the announced size are cut off. CheckStart has made sure that the header is
    // complete.
    const ByteSpan data = ByteSpan(bytes).subspan(kHeaderSize, header.dataSize);
    m_log.LogPacket(header.type, header.id, data, true);
    return Packet{Layer{header.type}, header.id, ToBytes(data)};
}

std::optional<Bytes> CGarminUsbChannel::ReadChunk(const Deadline& deadline) {
    // Comes before the deadline check, since this chunk is already here and costs no time.
    if (!m_readAhead.empty()) return std::exchange(m_readAhead, {});
    if (deadline.Expired()) return std::nullopt;
    m_log.LogInt(m_pipe == UsbPipe::Bulk ? "GarminUSBRead - attempting to read Bulk bytes"
                                         : "GarminUSBRead - attempting to read Interrupt bytes",
                 static_cast<int>(m_pipes->GetPacketSize()));
    std::optional<Bytes> chunk = m_pipes->Read(m_pipe, deadline);
    // Timeouts are left out, because GarminUSBRead logs them itself.
    if (const uint32_t error = GetLastError(); !chunk && error != kErrorTimeout) {
        m_log.LogInt(kReadNote + "GetLastError Unknown", static_cast<int>(error));
    }
    if (chunk && chunk->empty()) m_log.LogLine(kReadNote + "ZERO length packet received");
    return chunk;
}

// The size limit keeps a damaged header from making ReadFromPipe wait for data that will not come.
// A first chunk of 64 bytes allows a total of 4160, which is 4148 bytes of data.
std::optional<size_t> CGarminUsbChannel::CheckStart(ByteSpan chunk) {
    const Header header(chunk);
    const size_t total = kHeaderSize + header.dataSize;
    const Layer layer{header.type};
    const bool known =
        layer == Layer::Application ||
        (layer == Layer::Usb && (header.id == kDataAvailable || header.id == kSessionStarted));
    if (!known || chunk.size() < kHeaderSize || total > chunk.size() + kMaxBytesToCome) {
        m_log.LogInt(kReadNote + "UNKNOWN PACKET TYPE", header.type);
        m_log.LogInt(kReadNote + "UNKNOWN PACKET ID", header.id);
        m_log.LogInt(kReadNote + "UNKNOWN PACKET SIZE", static_cast<int>(header.dataSize));
        m_log.LogInt(kReadNote + "UNKNOWN PACKET BYTES READ", static_cast<int>(chunk.size()));
        return std::nullopt;
    }
    // The first packet that starts on the bulk pipe sets the flag, and with it BeginSeries goes
    // straight there. The exchange makes the log line appear once.
    if (m_pipe == UsbPipe::Bulk && !std::exchange(m_interruptOptional, true)) {
        m_log.LogLine("Turning Garmin Interrupt Pipe check to OPTIONAL");
    }
    m_log.LogLine(
        StringPrintf("GarminUSBRead - starting NEW PACKET type:%d id:%d totalSize:%zu bytesIn:%zu",
                     header.type, header.id, total, chunk.size()));
    return total;
}

}  // namespace kest
