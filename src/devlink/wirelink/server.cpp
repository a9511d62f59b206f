#include "devlink/wirelink/server.h"

#include <netinet/in.h>
#include <poll.h>

#include <algorithm>

namespace kest::wirelink {

namespace {

constexpr int kBacklog = 5;

}  // namespace

int32_t hlvCServer::Open(const ConnectionDescriptor& descriptor) {
    m_socket = NewSocket();
    const int on = 1;
    const sockaddr_in address{AF_INET, htons(descriptor.tcpPort), {INADDR_ANY}};
    m_open =
        ::setsockopt(m_socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
        ::bind(m_socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(m_socket.Get(), kBacklog) == 0;
    const auto acceptLoop = [this, self = shared_from_this()] {
        while (m_acceptor.WaitFor(m_socket.Get(), POLLIN) == POLLIN) OnDataReady();
    };
    return m_open && m_acceptor.Launch(acceptLoop) ? 0 : kFailure;
}

void hlvCServer::Close() {
    m_open = false;
    m_acceptor.Terminate();
    ::shutdown(m_socket.Get(), SHUT_RDWR);
    for (const auto& peer : Peers()) peer->Close();
    // A peer that is just leaving by itself has not been waited for.
    const std::lock_guard lock(m_noticeMutex);
    m_sendsNotices = false;
}

void hlvCServer::OnDataReady() {
    UniqueFd socket(::accept4(m_socket.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    const std::shared_ptr<hlvCStream> owner = Owner();
    const std::shared_ptr<hlvCStream> stream = socket && owner ? owner->CreateStream() : nullptr;
    if (!stream) return;

    const std::string path = "/dev/peer/" + std::to_string(socket.Get());
    const auto peer = std::make_shared<hlvCPeer>(
        std::move(socket), std::static_pointer_cast<hlvCServer>(shared_from_this()));
    peer->SetOwner(stream);
    stream->Attach(peer, path);
    {
        const std::lock_guard lock(m_peersLock);
        m_peers.push_back(stream);
    }
    if (peer->Open({}) == 0)
        NotifyOwner(StreamNotice::ON_STREAM_CONNECT, stream.get());
    else
        stream->Close();
}

std::vector<std::shared_ptr<hlvCStream>> hlvCServer::Peers() {
    const std::lock_guard lock(m_peersLock);
    return m_peers;
}

void hlvCServer::RemovePeer(const hlvCStream* peer) {
    std::unique_lock lock(m_peersLock);
    const bool wasListed = std::erase_if(m_peers, [&](const auto& p) { return p.get() == peer; });
    lock.unlock();
    if (wasListed) NotifyOwner(StreamNotice::ON_STREAM_DISCONNECT);
}

void hlvCServer::NotifyOwner(StreamNotice notice, hlvCStream* peer) {
    const std::shared_ptr<hlvCStream> owner = Owner();
    const std::lock_guard lock(m_noticeMutex);
    if (owner && m_sendsNotices) owner->Notify(notice, peer, owner.get());
}

int32_t hlvCPeer::Open(const ConnectionDescriptor&) {
    return StartReading(std::move(m_accepted)) ? 0 : kFailure;
}

void hlvCPeer::Close() {
    const std::shared_ptr<hlvCStream> stream = Owner();
    SocketIO::Close();
    if (const auto server = m_server.lock()) server->RemovePeer(stream.get());
}

void hlvCPeer::OnDataReady() {
    const auto server = m_server.lock();
    const auto stream = Owner();
    if (stream && !(server && server->Relay(*stream, CurrentMessage()))) stream->OnDataReady(*this);
}

void hlvCPeer::OnConnectionEnded() {
    if (const auto stream = Owner()) stream->Close();
}

}  // namespace kest::wirelink
