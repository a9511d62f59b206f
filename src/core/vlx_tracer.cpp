/*
 * Passes trace lines to a viewer through shared memory and announces each with a small packet on a
 * local socket. The constructor maps the memory and, under the shared name, asks for the name of
 * the viewer's own socket. TraceV puts the line into the memory before it sends the packet,
 * because the packet carries only the message name and the channel. Send then waits for the viewer
 * to close the connection, which holds back the next line that would overwrite this one.
 */
#include "core/vlx_tracer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/printf.h"
#include "core/string_table.h"
#include "platform/base/clock.h"
#include "platform/base/unique_fd.h"

namespace kest {
namespace {

constexpr char kRequestClassName[] = "VlxTracerRequestClassName";
constexpr char kNewData[] = "VlxTracerNewData";

// Anyone may create shared memory under any name, so another user's is left alone.
std::span<char> MapViewerMemory(const std::string& name) {
    const UniqueFd memory(shm_open(("/" + name).c_str(), O_RDWR, 0));
    struct stat status;
    if (!memory || fstat(memory.Get(), &status) != 0 || status.st_uid != geteuid()) return {};
    // The cap lets TraceV pass the size as an int. For an object of size 0 mmap fails, which
    // leaves the view empty.
    const size_t size = std::min<off_t>(status.st_size, INT_MAX);
    void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, memory.Get(), 0);
    if (view == MAP_FAILED) return {};
    return {static_cast<char*>(view), size};
}

UniqueFd ConnectToAbstractSocket(const std::string& name) {
    sockaddr_un address{.sun_family = AF_UNIX};
    // The first byte of sun_path stays zero, which marks an abstract name. Such a name ends where
    // the address length says, so that must be exact: 1 + 11 bytes for "VlxTracerMM".
    const size_t length = name.copy(address.sun_path + 1, sizeof address.sun_path - 1);
    UniqueFd link(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (connect(link.Get(), reinterpret_cast<sockaddr*>(&address),
                offsetof(sockaddr_un, sun_path) + 1 + length) != 0)
        link.Reset();
    return link;
}

}  // namespace

VlxTracer::VlxTracer(const std::string& mappingName, std::chrono::milliseconds replyLimit)
    : m_view(MapViewerMemory(mappingName)), m_broadcastName(mappingName), m_replyLimit(replyLimit) {
    if (!m_view.empty() && Send(m_broadcastName, kRequestClassName, 0)) {
        // The viewer's answer is in the memory now; strnlen keeps to its bounds if no NUL follows.
        m_viewerName.assign(m_view.data(), strnlen(m_view.data(), m_view.size()));
    }
}

VlxTracer::~VlxTracer() {
    if (!m_view.empty()) munmap(m_view.data(), m_view.size());
}

void VlxTracer::Trace(int32_t channel, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    TraceV(channel, format, arguments);
    va_end(arguments);
}

void VlxTracer::TraceV(int32_t channel, const char* format, va_list arguments) {
    if (m_view.empty()) return;
    XCopyText(PrintfV(format, arguments), m_view.data(), static_cast<int>(m_view.size()));
    // The shared name is the fallback when the viewer's own socket does not take the packet.
    if (!Send(m_viewerName, kNewData, channel)) Send(m_broadcastName, kNewData, channel);
}

// False when nobody listens under that name. The viewer answers by closing the connection.
bool VlxTracer::Send(const std::string& socketName, const char* message, int32_t value) const {
    const UniqueFd link = ConnectToAbstractSocket(socketName);
    const std::string packet = std::string(message) + ' ' + std::to_string(value);
    if (!link || send(link.Get(), packet.data(), packet.size(), MSG_NOSIGNAL) < 0) return false;
    // The result of the wait is not used: true means that the packet was sent, not that the line
    // was read.
    Deadline(m_replyLimit).Poll(link.Get(), POLLIN);
    return true;
}

}  // namespace kest
