#include "devlink/wirelink/socket_io.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include "devlink/wirelink/message.h"
#include "devlink/wirelink/time_limits.h"
#include "platform/base/last_error.h"

namespace kest::wirelink {

namespace {

constexpr size_t kChunkSize = 16384;
/// The magic and the total length.
constexpr size_t kHeaderStartSize = 8;

}  // namespace

UniqueFd NewSocket() {
    return UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

bool SocketIO::StartReading(UniqueFd socket) {
    const int on = 1;
    ::setsockopt(socket.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    m_socket = std::move(socket);
    m_open = true;
    return m_reader.Launch([this, self = shared_from_this()] { ReaderLoop(); });
}

// The descriptor itself stays until the destructor, since a writer may still be using it.
void SocketIO::Shutdown() {
    if (m_open.exchange(false)) ::shutdown(m_socket.Get(), SHUT_RDWR);
}

void SocketIO::Close() {
    m_closedHere = true;
    Shutdown();
    m_reader.Terminate();
}

size_t SocketIO::Read(std::span<uint8_t> target) {
    return m_handOver.Read(target.data(), static_cast<uint32_t>(target.size()));
}

size_t SocketIO::Write(ByteSpan bytes) {
    const std::lock_guard lock(m_writeMutex);
    if (!m_open) return 0;
    const Deadline deadline(kWriteLimit);
    if (m_reader.StopSignal().Write(m_socket.Get(), bytes, &deadline, true) == kErrorSuccess)
        return bytes.size();
    Shutdown();  // Behind half a message the other side could not find the next one.
    return 0;
}

void SocketIO::ReaderLoop() {
    hlvCBuffer received(hlvCMessage::kHeaderLength + hlvCMessage::kMaxPayload + kChunkSize);
    uint8_t chunk[kChunkSize];
    while (m_reader.WaitFor(m_socket.Get(), POLLIN) != 0) {
        const ssize_t count = ::recv(m_socket.Get(), chunk, sizeof chunk, 0);
        if (count < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (count <= 0) break;
        received.Write(chunk, static_cast<uint32_t>(count));
        if (!DeliverMessages(received)) break;
    }
    Shutdown();
    if (!m_closedHere) OnConnectionEnded();
}

bool SocketIO::DeliverMessages(hlvCBuffer& received) {
    while (received.GetLength() >= kHeaderStartSize && !m_closedHere) {
        const std::optional<size_t> length = hlvCMessage::AnnouncedLength(received.Unread());
        if (!length) return false;
        if (*length > received.GetLength()) break;
        m_handOver = hlvCBuffer::Over(received.Unread().first(*length));
        OnDataReady();
        m_handOver.Set(nullptr, 0);
        received.Remove(static_cast<uint32_t>(*length));
    }
    return true;
}

}  // namespace kest::wirelink
