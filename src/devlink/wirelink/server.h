#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "devlink/wirelink/lock.h"
#include "devlink/wirelink/socket_io.h"
#include "devlink/wirelink/stream.h"

namespace kest::wirelink {

class hlvCPeer;

/// Listens on every local address. Each connection gets a stream of its own from the owning
/// stream's CreateStream(), which lives until the connection ends or the server closes.
class hlvCServer : public hlvCStreamIO {
public:
    int32_t Open(const ConnectionDescriptor& descriptor) override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    bool IsServer() const override { return true; }

    /// Offered each message of a peer. False lets the peer's stream deliver it.
    virtual bool Relay(hlvCStream&, ByteSpan) { return false; }
    void RemovePeer(const hlvCStream* peer);

protected:
    std::vector<std::shared_ptr<hlvCStream>> Peers();
    /// Accepts one connection.
    void OnDataReady() override;

private:
    void NotifyOwner(StreamNotice notice, hlvCStream* peer = nullptr);

    UniqueFd m_socket;
    std::atomic<bool> m_open = false;
    hlvCLock m_peersLock;
    std::vector<std::shared_ptr<hlvCStream>> m_peers;
    std::mutex m_noticeMutex;
    bool m_sendsNotices = true;
    hlvCThread m_acceptor;
};

/// One connection that a server has accepted.
class hlvCPeer : public SocketIO {
public:
    hlvCPeer(UniqueFd socket, std::weak_ptr<hlvCServer> server)
        : m_accepted(std::move(socket)), m_server(std::move(server)) {}

    /// The descriptor does not matter: the connection exists.
    int32_t Open(const ConnectionDescriptor&) override;
    void Close() override;

private:
    void OnDataReady() override;
    void OnConnectionEnded() override;

    UniqueFd m_accepted;
    std::weak_ptr<hlvCServer> m_server;
};

}  // namespace kest::wirelink
