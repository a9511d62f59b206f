#pragma once

// Bridges serve a device on a TCP port: what a peer sends goes to the other peers and to the
// device, and what the device sends goes to every peer. They are there for a data-manager service.

#include <memory>
#include <mutex>

#include "devlink/wirelink/message_cutter.h"
#include "devlink/wirelink/server.h"
#include "devlink/wirelink/stream_io_serial.h"
#include "devlink/wirelink/stream_io_usb.h"

namespace kest::wirelink {

class BridgeServer : public hlvCServer {
public:
    int32_t Open(const ConnectionDescriptor& descriptor) override;
    void Close() override;
    bool Relay(hlvCStream& from, ByteSpan rawMessage) override;

    /// Passes on to the peers whatever whole messages the device has sent.
    void ReadDevice(hlvCStreamIO& device);

protected:
    virtual std::shared_ptr<hlvCStreamIO> CreateDevice() = 0;
    virtual void WriteToDevice(hlvCStreamIO& device, const hlvCMessage& message) = 0;

private:
    std::shared_ptr<hlvCStreamIO> m_device;
    std::mutex m_writeMutex;
    MessageCutter m_cutter;
    Bytes m_input = Bytes(hlvCMessage::kMaxPayload);
};

/// A transport on the device's side of a bridge.
template <class Transport>
class BridgeClient : public Transport {
public:
    explicit BridgeClient(hlvCStreamIO& server)
        : m_server(std::static_pointer_cast<BridgeServer>(server.shared_from_this())) {}

private:
    void OnDataReady() override {
        if (const auto server = m_server.lock()) server->ReadDevice(*this);
    }

    std::weak_ptr<BridgeServer> m_server;
};

using hlvCSerialClient = BridgeClient<hlvCStreamIOSerial>;
using hlvCUSBClient = BridgeClient<hlvCStreamIOUSB>;

class hlvCSerialServer : public BridgeServer {
    std::shared_ptr<hlvCStreamIO> CreateDevice() override;
    void WriteToDevice(hlvCStreamIO& device, const hlvCMessage& message) override;
};

/// Follows each message to the device with a line end.
class hlvCUSBServer : public BridgeServer {
    std::shared_ptr<hlvCStreamIO> CreateDevice() override;
    void WriteToDevice(hlvCStreamIO& device, const hlvCMessage& message) override;
};

}  // namespace kest::wirelink
