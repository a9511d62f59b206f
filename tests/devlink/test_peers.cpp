/*
 * Plays the far end of a socket or serial link for the tests, straight on system calls. A failed
 * call throws through Check, and reads and accepts first wait in AwaitInput, so a silent partner
 * ends a test with an exception. Peer and Listener own their descriptors, while OpenServer and
 * MakeComPort prepare the port or the setting through which a stream is reached.
 */
#include "devlink/test_peers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>

#include <random>

#include "devlink/wirelink/sbin_message.h"
#include "platform/base/byte_order.h"
#include "platform/base/number_text.h"
#include "platform/base/settings.h"

namespace kest::test {

namespace {

using namespace wirelink;

void Check(bool succeeded, const char* what) {
    if (!succeeded) throw std::runtime_error(what);
}

void AwaitInput(int fd) {
    pollfd request{fd, POLLIN, 0};
    // poll gives 0 when the time runs out and -1 on an error, and both throw. A closed connection
    // counts as input, so the read that follows sees its end.
    Check(::poll(&request, 1, Milliseconds(kPatience).count()) == 1, "nothing arrived");
}

sockaddr Address(const std::string& address, uint16_t port) {
    return std::bit_cast<sockaddr>(
        sockaddr_in{AF_INET, htons(port), {::inet_addr(address.c_str())}});
}

}  // namespace

Bytes RandomBytes(size_t count) {
    // The count is the seed, so RandomBytes(25000) gives the same bytes at each call and a test
    // can call it again for the expected value.
    std::mt19937 random(count);
    Bytes bytes(count);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
    return bytes;
}

Bytes operator+(Bytes front, const Bytes& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

Bytes RawMessage(ByteSpan payload, MessageFormat format) {
    hlvCMessage message(MessageStatus::Valid, format, Side::Unit);
    message.Set(payload);
    return message.GetRaw();
}

Bytes Frame(uint8_t type, ByteSpan payload, uint8_t status) {
    Bytes frame;
    hlvCSBINMessage::FillSBIN({.type = type, .status = status, .payload = payload}, frame);
    return frame;
}

void Peer::Send(ByteSpan bytes) const {
    Check(::write(fd.Get(), bytes.data(), bytes.size()) == std::ssize(bytes), "write");
}

Bytes Peer::Receive(size_t count) const {
    Bytes bytes(count);
    for (size_t filled = 0; filled < count;) {
        AwaitInput(fd.Get());
        // A read may bring less than was asked for, so each one goes on at `filled`. The end of
        // the stream or an error returns what came until then.
        const ssize_t received = ::read(fd.Get(), &bytes[filled], count - filled);
        if (received <= 0) return {bytes.begin(), bytes.begin() + filled};
        filled += received;
    }
    return bytes;
}

std::string Peer::ReceiveText() const {
    const size_t length = hlvCMessage::AnnouncedLength(Receive(hlvCMessage::kHeaderLength)).value();
    // The announced length includes the header, which has already been read, so only the
    // difference is still to come.
    return std::string(AsText(Receive(length - hlvCMessage::kHeaderLength)));
}

Peer ConnectTo(uint16_t port) {
    Peer peer{UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))};
    const sockaddr address = Address("127.0.0.1", port);
    Check(::connect(peer.fd.Get(), &address, sizeof address) == 0, "connect");
    return peer;
}

Listener::Listener(const std::string& host, uint16_t port)
    : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const int on = 1;
    ::setsockopt(m_socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr address = Address(host, port);
    Check(::bind(m_socket.Get(), &address, sizeof address) == 0 && ::listen(m_socket.Get(), 5) == 0,
          "listen");
}

uint16_t Listener::Port() const {
    sockaddr address;
    socklen_t size = sizeof address;
    ::getsockname(m_socket.Get(), &address, &size);
    return ntohs(std::bit_cast<sockaddr_in>(address).sin_port);
}

Peer Listener::Accept() const {
    AwaitInput(m_socket.Get());
    return {UniqueFd(::accept4(m_socket.Get(), nullptr, nullptr, SOCK_CLOEXEC))};
}

Peer MakeComPort(int number) {
    Peer master{UniqueFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))};
    Check(::unlockpt(master.fd.Get()) == 0, "pseudo-terminal");
    WriteSetting("Ports/COM" + std::to_string(number), ::ptsname(master.fd.Get()));
    return master;
}

uint16_t OpenServer(hlvCStream& stream, const char* pattern) {
    // Another process may take the port between the two steps.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Port 0 lets the system choose. The Listener lives only until the end of this statement,
        // which frees the port for the stream.
        const uint16_t port = Listener().Port();
        if (stream.Open(StringPrintf(pattern, port)) == 0) return port;
    }
    throw std::runtime_error("the server did not open");
}

int32_t RecordingApi::WriteBytes(ByteSpan bytes) {
    hlvCMessage message(MessageStatus::Valid, MessageFormat::Binary);
    message.Set(bytes);
    return Write(&message);
}

}  // namespace kest::test
