/*
 * Stands in for the USB pipes with a local socket, where one connection carries both incoming
 * pipes. A byte in front of each message names its pipe, and ReceiveMessage sorts the messages
 * into a queue for each. Read takes from the queue it was asked for and receives more while that
 * is empty, so packets for the other pipe are kept in order for later.
 */
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include "gps/garmin/usb_pipes.h"
#include "platform/base/byte_writer.h"
#include "platform/base/last_error.h"
#include "platform/base/unique_fd.h"

namespace kest {
namespace {

class CSocketPipes final : public CUsbPipes {
public:
    explicit CSocketPipes(UniqueFd socket) : m_socket(std::move(socket)) {}

    size_t GetPacketSize() const override { return kUsualPacketSize; }

    std::optional<Bytes> Read(UsbPipe pipe, const Deadline& deadline) override {
        std::deque<Bytes>& waiting = m_waiting[static_cast<size_t>(pipe)];
        // A message may be for the other pipe, so one received message is not always enough.
        while (waiting.empty()) {
            if (!ReceiveMessage(deadline)) return std::nullopt;
        }
        Bytes packet = std::move(waiting.front());
        waiting.pop_front();
        return packet;
    }

    bool Write(ByteSpan bytes, const Deadline& deadline) override {
        ByteWriter message;
        message.WriteU8(static_cast<uint8_t>(UsbPipe::Bulk));
        message.WriteBytes(bytes);
        // The socket does not block, so a full buffer gives EAGAIN and the deadline limits the
        // wait. MSG_NOSIGNAL turns a closed connection into an error instead of a signal that ends
        // the program.
        while (::send(m_socket.Get(), message.Data().data(), message.Size(), MSG_NOSIGNAL) < 0) {
            if (errno != EAGAIN || !deadline.Poll(m_socket.Get(), POLLOUT)) return false;
        }
        return true;
    }

private:
    bool ReceiveMessage(const Deadline& deadline) {
        if (deadline.Expired()) return FailWith(kErrorTimeout);
        // The pipe byte and one full packet.
        std::array<uint8_t, 1 + kUsualPacketSize> message;
        ssize_t count = 0;
        while ((count = ::recv(m_socket.Get(), message.data(), message.size(), 0)) < 0 &&
               errno == EAGAIN) {
            if (!deadline.Poll(m_socket.Get(), POLLIN)) return FailWith(kErrorTimeout);
        }
        // A count of 0 means that the other side has closed the connection.
        if (count <= 0) return FailWith(kErrorDeviceNotConnected);
        // The byte is used as an index next, so it has to be 0 or 1.
        if (message[0] >= m_waiting.size()) return FailWith(kErrorInvalidData);
        // A message of the pipe byte alone becomes an empty packet.
        m_waiting[message[0]].emplace_back(message.begin() + 1, message.begin() + count);
        return true;
    }

    UniqueFd m_socket;
    /// By pipe: what has arrived while the other one was read.
    std::array<std::deque<Bytes>, 2> m_waiting;
};

}  // namespace

std::unique_ptr<CUsbPipes> OpenSocketPipes(const Path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Leaves room for the final zero: a path as long as the array is refused.
    if (socket.native().size() >= sizeof address.sun_path) return nullptr;
    socket.native().copy(address.sun_path, sizeof address.sun_path);

    UniqueFd connection(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (::connect(connection.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return nullptr;
    }
    return std::make_unique<CSocketPipes>(std::move(connection));
}

}  // namespace kest
