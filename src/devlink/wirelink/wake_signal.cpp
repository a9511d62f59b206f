/*
 * Pairs a flag with an eventfd, so that a thread blocked in poll on some other descriptor can be
 * woken; Write builds on Wait to push a whole buffer through a non-blocking descriptor.
 */
#include "devlink/wirelink/wake_signal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include "platform/base/last_error.h"

namespace kest::wirelink {

namespace {

/// Without a descriptor of its own the signal is noticed this late at most.
constexpr int kFallbackSliceMs = 100;

}  // namespace

WakeSignal::WakeSignal() : m_event(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void WakeSignal::Raise() {
    // Wait does not read the event, so it stays readable and one call wakes every waiting thread,
    // until Reset drains it.
    m_raised = true;
    ::eventfd_write(m_event.Get(), 1);
}

void WakeSignal::Reset() {
    eventfd_t count = 0;
    ::eventfd_read(m_event.Get(), &count);
    m_raised = false;
}

int WakeSignal::Wait(int fd, short events, const Deadline* deadline) const {
    while (!m_raised) {
        int slice = deadline ? static_cast<int>(deadline->NextSlice().count()) : -1;
        // poll passes over a negative descriptor, so without an event the flag has to be looked at
        // in short turns.
        if (!m_event && (slice < 0 || slice > kFallbackSliceMs)) slice = kFallbackSliceMs;
        pollfd requests[] = {{fd, events, 0}, {m_event.Get(), POLLIN, 0}};
        if (::poll(requests, 2, slice) < 0 && errno != EINTR) return POLLERR;
        if (requests[0].revents != 0 && !m_raised) return requests[0].revents;
        if (deadline && deadline->Expired()) break;
    }
    return 0;
}

uint32_t WakeSignal::Write(int fd, ByteSpan bytes, const Deadline* deadline, bool isSocket) const {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that could end the
        // process.
        const ssize_t count = isSocket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                                       : ::write(fd, bytes.data(), bytes.size());
        if (count > 0) {
            bytes = bytes.subspan(count);
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EINTR) return kErrorDeviceNotConnected;
        const int events = Wait(fd, POLLOUT, deadline);
        if (events == 0) return m_raised ? kErrorOperationAborted : kErrorTimeout;
        // POLLOUT together with POLLERR or POLLHUP counts as a lost device.
        if (events != POLLOUT) return kErrorDeviceNotConnected;
    }
    return kErrorSuccess;
}

}  // namespace kest::wirelink
