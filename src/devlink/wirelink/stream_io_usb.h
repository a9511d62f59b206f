#pragma once

#include <mutex>
#include <optional>

#include "devlink/wirelink/packet_layer.h"
#include "devlink/wirelink/stream_io.h"

namespace kest::wirelink {

/// The USB link to a handheld. It has no thread: each write sends one message, waits for the reply
/// and delivers it to the stream before it returns.
class hlvCStreamIOUSB : public hlvCStreamIO {
public:
    int32_t Open(const ConnectionDescriptor& descriptor) override;
    /// Also ends a write that another thread is waiting in.
    void Close() override;
    /// False too once the device has gone.
    bool IsOpen() const override { return m_open; }
    bool IsFramed() const override { return false; }

    /// The latest reply.
    size_t Read(std::span<uint8_t> target) override;
    /// 0 unless the message was sent and answered.
    size_t Write(ByteSpan message) override;

private:
    bool OpenWire(const ConnectionDescriptor& descriptor);
    bool OpenMassDevice(const ConnectionDescriptor& descriptor);
    bool AnswerBanner();

    std::atomic<bool> m_open = false;
    WakeSignal m_cancel;
    std::recursive_mutex m_exchangeMutex;
    std::optional<hlvCSerialWire> m_wire;
    std::optional<hlvCPacketLayer> m_packets;
    Bytes m_reply;
};

}  // namespace kest::wirelink
