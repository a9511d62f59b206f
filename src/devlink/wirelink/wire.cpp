/*
 * Carries bytes over a non-blocking terminal and leaves the waiting to the WakeSignal, so that
 * raising it ends a read or write early.
 */
#include "devlink/wirelink/wire.h"

#include <poll.h>
#include <sys/ioctl.h>

#include "devlink/wirelink/time_limits.h"
#include "devlink/wirelink/tty.h"
#include "platform/base/last_error.h"

namespace kest::wirelink {

uint32_t hlvCSerialWire::Write(ByteSpan bytes) {
    // One limit for the whole write, however many parts it takes.
    const Deadline deadline(kWriteLimit);
    return m_cancel.Write(m_tty.Get(), bytes, &deadline);
}

uint32_t hlvCSerialWire::Read(const Deadline& deadline, std::span<uint8_t> target, size_t& count) {
    count = 0;
    while (const int events = m_cancel.Wait(m_tty.Get(), POLLIN, &deadline)) {
        const ssize_t result = ::read(m_tty.Get(), target.data(), target.size());
        if (result > 0) {
            count = result;
            return kErrorSuccess;
        }
        // Bytes that come with a hang-up are still delivered above; EAGAIN and EINTR only mean
        // another wait.
        if (result == 0 || events != POLLIN || (errno != EAGAIN && errno != EINTR))
            return kErrorDeviceNotConnected;
    }
    if (m_cancel.IsRaised()) return kErrorOperationAborted;
    // The carrier is looked at only here, once the deadline has passed in silence.
    return HasCarrier() ? kErrorTimeout : kErrorDeviceNotConnected;
}

/// A port without modem lines counts as connected.
bool hlvCSerialWire::HasCarrier() const {
    int lines = 0;
    return ::ioctl(m_tty.Get(), TIOCMGET, &lines) != 0 || (lines & TIOCM_CD);
}

void hlvCSerialWire::Purge() { PurgeInput(m_tty.Get()); }

void hlvCSerialWire::SetDTR(bool on) { SetDtr(m_tty.Get(), on); }

}  // namespace kest::wirelink
