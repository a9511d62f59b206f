#include "devlink/wirelink/bridge.h"

#include "devlink/wirelink/sbin_message.h"

namespace kest::wirelink {

namespace {

// An escaped frame is written in pieces, each as soon as it is longer than this.
constexpr size_t kSerialPieceLimit = 12286;
constexpr size_t kUsbPieceLimit = 131067;

/// Writes a whole binary frame in its escaped form, and any other payload as it is.
bool WriteEscaped(hlvCStreamIO& device, const hlvCMessage& message, size_t pieceLimit) {
    const auto write = [&](ByteSpan bytes) { return device.Write(bytes) == bytes.size(); };
    const ByteSpan frame = message.GetData();
    if (!message.IsBinary() || frame.size() < 2 || frame.front() != hlvCSBINMessage::kStartByte ||
        frame.back() != hlvCSBINMessage::kEndByte)
        return write(frame);

    constexpr uint8_t kEscape = hlvCSBINMessage::kEscapeByte;
    Bytes piece = {frame.front()};
    for (const uint8_t byte : frame.subspan(1, frame.size() - 2)) {
        if (byte >= kEscape) piece.push_back(kEscape);
        piece.push_back(byte >= kEscape ? byte - kEscape : byte);
        if (piece.size() > pieceLimit && !write(std::exchange(piece, {}))) return false;
    }
    piece.push_back(frame.back());
    return write(piece);
}

}  // namespace

int32_t BridgeServer::Open(const ConnectionDescriptor& descriptor) {
    // A peer that comes early waits until there is a device to relay to.
    const std::lock_guard lock(m_writeMutex);
    m_device = CreateDevice();
    return hlvCServer::Open(descriptor) == 0 && m_device->Open(descriptor) == 0 ? 0 : kFailure;
}

void BridgeServer::Close() {
    // The device goes first, which frees a peer that is waiting for its answer.
    if (m_device) m_device->Close();
    hlvCServer::Close();
}

bool BridgeServer::Relay(hlvCStream& from, ByteSpan rawMessage) {
    const std::shared_ptr<hlvCStream> owner = Owner();
    from.Notify(StreamNotice::ON_STREAM_RECEIVE, nullptr, owner.get());
    for (const auto& peer : Peers()) {
        if (peer.get() == &from) continue;
        peer->WriteRaw(rawMessage);
        from.Notify(StreamNotice::ON_STREAM_SEND, nullptr, owner.get());
    }
    hlvCMessage message;
    const std::lock_guard lock(m_writeMutex);
    if (message.SetMessage(rawMessage)) WriteToDevice(*m_device, message);
    return true;
}

void BridgeServer::ReadDevice(hlvCStreamIO& device) {
    const std::shared_ptr<hlvCStream> owner = Owner();
    m_cutter.Append({m_input.data(), device.Read(m_input)});
    while (const std::optional<hlvCMessage> message = m_cutter.Next()) {
        for (const auto& peer : Peers()) {
            peer->WriteMessage(*message);
            if (owner) owner->Notify(StreamNotice::ON_STREAM_SEND, nullptr, owner.get());
        }
    }
}

std::shared_ptr<hlvCStreamIO> hlvCSerialServer::CreateDevice() {
    return std::make_shared<hlvCSerialClient>(*this);
}

void hlvCSerialServer::WriteToDevice(hlvCStreamIO& device, const hlvCMessage& message) {
    WriteEscaped(device, message, kSerialPieceLimit);
}

std::shared_ptr<hlvCStreamIO> hlvCUSBServer::CreateDevice() {
    return std::make_shared<hlvCUSBClient>(*this);
}

void hlvCUSBServer::WriteToDevice(hlvCStreamIO& device, const hlvCMessage& message) {
    if (WriteEscaped(device, message, kUsbPieceLimit)) device.Write(AsBytes("\r\n"));
}

}  // namespace kest::wirelink
