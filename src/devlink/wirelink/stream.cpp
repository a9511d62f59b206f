#include "devlink/wirelink/stream.h"

#include "devlink/wirelink/bridge.h"
#include "devlink/wirelink/client.h"

namespace kest::wirelink {

namespace {

constexpr size_t kReceiveBufferSize = 131200;

}  // namespace

void hlvCStreamVirtual::AddNotifyWindow(uint32_t key, NotifyWindow window) {
    const std::lock_guard lock(m_windowsMutex);
    m_windows.emplace(key, std::move(window));
}

void hlvCStreamVirtual::SetNotifyWindow(uint32_t key, const NotifyWindow& window) {
    const std::lock_guard lock(m_windowsMutex);
    for (auto& entry : m_windows)
        if (entry.first == key) entry.second = window;
}

void hlvCStreamVirtual::Notify(StreamNotice notice, hlvCStream* peer, hlvCStream* server) const {
    std::unique_lock lock(m_windowsMutex);
    const auto windows = m_windows;
    lock.unlock();
    for (const auto& [key, window] : windows)
        if (window) window(notice, peer, server);
}

hlvCStream::hlvCStream(uint32_t identifier, std::string name)
    : m_identifier(identifier),
      m_name(name.empty() ? "#" + std::to_string(identifier) : std::move(name)),
      m_receiveBuffer(kReceiveBufferSize) {}

hlvCStream::~hlvCStream() {
    if (m_transport) m_transport->Close();
}

std::string hlvCStream::GetDevicePath() const {
    const std::lock_guard lock(m_mutex);
    return m_devicePath;
}

std::shared_ptr<hlvCStreamIO> hlvCStream::Transport() const {
    const std::lock_guard lock(m_mutex);
    return m_transport;
}

int32_t hlvCStream::Open(std::string_view devicePath) {
    const ConnectionDescriptor descriptor = ParseDevicePath(devicePath);
    std::string canonicalPath = CanonicalDevicePath(descriptor);
    // Held while the transport opens, so that its threads find it attached.
    std::unique_lock lock(m_mutex);
    while (m_transport && !m_transport->IsOpen()) {
        const std::shared_ptr<hlvCStreamIO> broken = std::move(m_transport);
        m_openCount = 0;
        lock.unlock();
        broken->Close();
        lock.lock();
    }
    if (m_transport) {
        if (canonicalPath != m_devicePath) return kFailure;
        ++m_openCount;
        return 0;
    }

    const std::shared_ptr<hlvCStreamIO> transport = CreateTransport(descriptor.type);
    if (!transport) return kFailure;
    transport->SetOwner(weak_from_this());
    const int32_t result = transport->Open(descriptor);
    if (result == 0) Attach(transport, std::move(canonicalPath));
    lock.unlock();
    result == 0 ? OnStreamConnect() : transport->Close();
    return result;
}

void hlvCStream::Attach(std::shared_ptr<hlvCStreamIO> transport, std::string devicePath) {
    const std::lock_guard lock(m_mutex);
    m_transport = std::move(transport);
    m_devicePath = std::move(devicePath);
    m_openCount = 1;
}

std::shared_ptr<hlvCStreamIO> hlvCStream::CreateTransport(ConnectionType type) {
    switch (type) {
    case ConnectionType::TcpClient:
        return CreateClient();
    case ConnectionType::TcpServer:
        return CreateServer();
    case ConnectionType::Serial:
        return std::make_shared<hlvCStreamIOSerial>();
    case ConnectionType::UsbDevice:
        return std::make_shared<hlvCStreamIOUSB>();
    case ConnectionType::SerialServer:
    case ConnectionType::BluetoothServer:
        return std::make_shared<hlvCSerialServer>();
    case ConnectionType::UsbServer:
        return std::make_shared<hlvCUSBServer>();
    default:
        return nullptr;
    }
}

std::shared_ptr<hlvCStream> hlvCStream::CreateStream() { return std::make_shared<hlvCStream>(); }
std::shared_ptr<hlvCStreamIO> hlvCStream::CreateClient() { return std::make_shared<hlvCClient>(); }
std::shared_ptr<hlvCStreamIO> hlvCStream::CreateServer() { return std::make_shared<hlvCServer>(); }

void hlvCStream::Close() {
    std::unique_lock lock(m_mutex);
    if (m_openCount == 0 || --m_openCount > 0) return;
    const std::shared_ptr<hlvCStreamIO> transport = std::move(m_transport);
    // Closing waits for the transport's threads, whose handlers may call this stream.
    lock.unlock();
    transport->Close();
}

void hlvCStream::OnTransportEnded(const hlvCStreamIO& transport) {
    if (Transport().get() == &transport) Close();
}

bool hlvCStream::IsOpen() const {
    const auto transport = Transport();
    return transport && transport->IsOpen();
}

bool hlvCStream::IsClient() const {
    const auto transport = Transport();
    return transport && transport->IsClient();
}

bool hlvCStream::IsServer() const {
    const auto transport = Transport();
    return transport && transport->IsServer();
}

uint32_t hlvCStream::GetClientId() const {
    const auto transport = Transport();
    return transport ? transport->GetClientId() : 0;
}

size_t hlvCStream::WriteRaw(ByteSpan bytes) {
    const auto transport = Transport();
    return transport ? transport->Write(bytes) : 0;
}

int32_t hlvCStream::WriteMessage(const hlvCMessage& message) {
    return WriteRaw(message.GetRaw()) == message.GetRawSize() ? 0 : kFailure;
}

int32_t hlvCStream::WriteText(std::string_view text) {
    hlvCMessage message(MessageStatus::Pending, MessageFormat::Nmea);
    return message.Set(AsBytes(text)) ? WriteMessage(message) : kFailure;
}

void hlvCStream::OnDataReady(hlvCStreamIO& transport) {
    const size_t limit = transport.IsFramed() ? kReceiveBufferSize : hlvCMessage::kMaxPayload;
    ByteSpan bytes(m_receiveBuffer.data(), transport.Read({m_receiveBuffer.data(), limit}));
    hlvCMessage message(MessageStatus::Valid, MessageFormat::Binary);
    if (!transport.IsFramed()) {
        if (!bytes.empty() && message.Set(bytes)) OnStreamReceive(message);
        return;
    }
    for (; message.SetMessage(bytes, true); bytes = bytes.subspan(message.GetRawSize()))
        OnStreamReceive(message);
}

}  // namespace kest::wirelink
