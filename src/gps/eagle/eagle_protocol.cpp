/*
 * Sends one request at a time and waits for the packet that answers it. EagleExchange builds the
 * request, lets AwaitReply pick the reply by its code, checks the checksums and returns the data
 * without the header, which the record readers decode. A failed exchange leaves the data empty, so
 * CheckLink and GetUnitInfo need no other test.
 */
#include "gps/eagle/eagle_protocol.h"

#include "gps/link/framing.h"
#include "gps/link/serial_channel.h"
#include "gps/link/time_limits.h"
#include "platform/base/byte_writer.h"

namespace kest {
namespace {

constexpr int kSends = 3;
/// A reply has the code of its request with this bit set.
constexpr uint16_t kReplyBit = 0x80;
constexpr char kCheckingLink[] = "Checking data link to Eagle...";

bool Answers(ByteSpan packet, uint16_t command) {
    // Receivers do not keep to the high byte of the codes that have none.
    const uint16_t mask = command > 0xFF ? 0xFFFF : 0xFF;
    // Session, 0x0D, takes 0x8D under any high byte; ReadWaypoint, 0x0303, takes only 0x0383.
    return (EagleCommandOf(packet) & mask) == (command | kReplyBit);
}

}  // namespace

CEagleProtocol::Reply CEagleProtocol::EagleExchange(Command command, ByteSpan data) {
    const Bytes request = BuildEaglePacket(static_cast<uint16_t>(command), data);
    for (int send = 0; send < kSends; ++send) {
        // Before each send, so that leftovers of an earlier reply do not pass for this one.
        m_channel.PurgeInput();
        if (!m_channel.WritePacket(request)) return {};
        const std::optional<Bytes> packet = AwaitReply(command);
        // Only a damaged reply is asked for again; silence ends the exchange.
        if (!packet) return {};
        if (!VerifyEaglePacket(*packet)) continue;
        return {true, true,
                ToBytes(ByteSpan(*packet).subspan(kEagleHeaderSize, EagleDataSizeOf(*packet)))};
    }
    return {.answered = true};
}

std::optional<Bytes> CEagleProtocol::AwaitReply(Command command) {
    for (const Deadline patience(kUselessRepliesLimit); !patience.Expired();) {
        std::optional<Bytes> packet = m_channel.ReadEaglePacket();
        if (!packet) packet = m_channel.ReadEaglePacket();
        // After two empty reads in a row this returns nothing; a packet that answers something
        // else is dropped, until the deadline passes.
        if (!packet || Answers(*packet, static_cast<uint16_t>(command))) return packet;
    }
    return std::nullopt;
}

CEagleProtocol::Reply CEagleProtocol::ReadSlot(Command command, int slot) {
    ByteWriter request;
    request.WriteU16(static_cast<uint16_t>(slot));
    return EagleExchange(command, request.Data());
}

bool CEagleProtocol::CheckLink(QString* session) {
    const TransferScope scope;
    const ScopedStatus status(kCheckingLink);
    const Reply reply = EagleExchange(Command::Session);
    if (reply.data.empty()) return false;
    if (session) *session = QString("Session ID = %1").arg(int{static_cast<int8_t>(reply.data[0])});
    return true;
}

std::optional<EagleUnitInfo> CEagleProtocol::GetUnitInfo() {
    const TransferScope scope;
    const ScopedStatus status(kCheckingLink);
    return ReadEagleUnitInfo(EagleExchange(Command::UnitInfo).data);
}

}  // namespace kest
