#include "devlink/wirelink/client.h"

#include <netdb.h>
#include <poll.h>

#include <climits>

#include "devlink/wirelink/stream.h"
#include "devlink/wirelink/text_scanner.h"
#include "devlink/wirelink/time_limits.h"
#include "platform/base/ascii.h"

namespace kest::wirelink {

namespace {

std::string OwnHostName() {
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, HOST_NAME_MAX);
    return name;
}

/// A host that does not begin with a letter must be four numbers, and is never looked up.
std::optional<in_addr> FindAddress(const std::string& host) {
    if (!IsAsciiLetter(host[0])) {
        std::array<uint8_t, 4> parts;
        if (!ScanText(host, parts[0], ".", parts[1], ".", parts[2], ".", parts[3]))
            return std::nullopt;
        return std::bit_cast<in_addr>(parts);
    }
    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return std::nullopt;
    const in_addr address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return address;
}

bool Connect(int socket, const sockaddr_in& address) {
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    if (errno != EINPROGRESS || Deadline(kConnectLimit).Poll(socket, POLLOUT) == 0) return false;
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

}  // namespace

int32_t hlvCClient::Open(const ConnectionDescriptor& descriptor) {
    const auto address = FindAddress(descriptor.host.empty() ? OwnHostName() : descriptor.host);
    UniqueFd socket = NewSocket();
    if (!address || !Connect(socket.Get(), {AF_INET, htons(descriptor.tcpPort), *address}))
        return kFailure;
    return StartReading(std::move(socket)) ? 0 : kFailure;
}

void hlvCClient::OnConnectionEnded() {
    OnDisconnected();
    if (const auto owner = Owner()) owner->OnTransportEnded(*this);
}

}  // namespace kest::wirelink
