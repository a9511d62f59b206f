#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "devlink/wirelink/message.h"
#include "devlink/wirelink/stream_io.h"

namespace kest::wirelink {

enum class StreamNotice {
    ON_STREAM_CONNECT,
    ON_STREAM_DISCONNECT,
    ON_STREAM_RECEIVE,
    ON_STREAM_SEND
};

/// Hears of a server's peers and traffic, on the server's threads. `peer` is given for a connect.
/// It must not close the server or a peer, and is not called after the server has closed.
using NotifyWindow = std::function<void(StreamNotice notice, hlvCStream* peer, hlvCStream* server)>;

class hlvCStreamVirtual {
public:
    virtual ~hlvCStreamVirtual() = default;

    /// Runs on the transport's thread. The message is valid only during the call.
    virtual void OnStreamReceive(const hlvCMessage&) {}
    virtual void OnStreamSend(const hlvCMessage&) {}

    void AddNotifyWindow(uint32_t key, NotifyWindow window);
    /// Replaces every window that was added with `key`.
    virtual void SetNotifyWindow(uint32_t key, const NotifyWindow& window);
    void Notify(StreamNotice notice, hlvCStream* peer, hlvCStream* server) const;

private:
    mutable std::mutex m_windowsMutex;
    std::multimap<uint32_t, NotifyWindow> m_windows;
};

/// A logical link: opens a transport for a device path and turns its bytes into messages. Make it
/// with `make_shared`. Any thread may call it, also from within a handler.
class hlvCStream : public hlvCStreamVirtual, public std::enable_shared_from_this<hlvCStream> {
public:
    static constexpr uint32_t kNoIdentifier = 0xFFFFFFFF;

    /// Without a name it is called "#" and its identifier.
    explicit hlvCStream(uint32_t identifier = kNoIdentifier, std::string name = {});
    ~hlvCStream() override;

    uint32_t GetIdentifier() const { return m_identifier; }
    const std::string& GetName() const { return m_name; }
    std::string GetDevicePath() const;

    /// 0, kFailure or an error number. Opens are counted, and all must be for the same device.
    int32_t Open(std::string_view devicePath);
    /// Opens the stream on a transport that is connected already.
    void Attach(std::shared_ptr<hlvCStreamIO> transport, std::string devicePath);
    /// Undoes one open; the last closes the transport.
    virtual void Close();
    bool IsOpen() const;

    /// Writes the header and the payload; 0 or kFailure.
    virtual int32_t WriteMessage(const hlvCMessage& message);
    int32_t WriteText(std::string_view text);
    /// The number of bytes accepted.
    size_t WriteRaw(ByteSpan bytes);

    bool IsClient() const;
    bool IsServer() const;
    uint32_t GetClientId() const;

    // For transports.

    /// The stream for a connection that a server has accepted; null refuses it.
    virtual std::shared_ptr<hlvCStream> CreateStream();
    /// Reads the transport and delivers what it had.
    virtual void OnDataReady(hlvCStreamIO& transport);
    virtual void OnStreamConnect() {}
    virtual void OnStreamDisconnect() {}
    /// Close(), if `transport` is still this stream's.
    void OnTransportEnded(const hlvCStreamIO& transport);

protected:
    virtual std::shared_ptr<hlvCStreamIO> CreateClient();
    virtual std::shared_ptr<hlvCStreamIO> CreateServer();

private:
    std::shared_ptr<hlvCStreamIO> CreateTransport(ConnectionType type);
    std::shared_ptr<hlvCStreamIO> Transport() const;

    const uint32_t m_identifier;
    const std::string m_name;
    Bytes m_receiveBuffer;

    mutable std::recursive_mutex m_mutex;
    std::shared_ptr<hlvCStreamIO> m_transport;
    std::string m_devicePath;
    int m_openCount = 0;
};

}  // namespace kest::wirelink
