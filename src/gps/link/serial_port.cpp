#include "gps/link/serial_port.h"

// The kernel's own interface, because <termios.h> has no rates such as 14400 and 56000.
#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstdint>
#include <iterator>
#include <utility>

#include "gps/link/time_limits.h"
#include "platform/base/last_error.h"

namespace kest {
namespace {

/// With the start and the stop bit.
constexpr int kBitsPerByte = 10;

void MakeRaw(termios2& line, int baudRate) {
    line.c_iflag = IGNBRK;
    line.c_oflag = 0;
    line.c_lflag = 0;
    line.c_cflag = CS8 | CREAD | CLOCAL | BOTHER | (line.c_cflag & HUPCL);
    line.c_ispeed = line.c_ospeed = static_cast<speed_t>(baudRate);
    line.c_cc[VMIN] = 1;
    line.c_cc[VTIME] = 0;
}

bool WouldBlock() { return errno == EAGAIN || errno == EINTR; }

}  // namespace

CSerialPort::OpenResult CSerialPort::Open(const Path& device, int baudRate, bool readOnly) {
    Close();
    m_gone = false;
    UniqueFd opened(
        ::open(device.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!opened) {
        return errno == ENOENT || errno == ENXIO || errno == ENODEV ? OpenResult::Missing
                                                                    : OpenResult::NotAvailable;
    }
    if (::flock(opened.Get(), LOCK_EX | LOCK_NB) != 0) return OpenResult::NotAvailable;

    termios2 line{};
    if (::ioctl(opened.Get(), TCGETS2, &line) != 0) return OpenResult::NoSerialDevice;
    MakeRaw(line, baudRate);
    if (baudRate <= 0 || ::ioctl(opened.Get(), TCSETS2, &line) != 0) {
        return OpenResult::SettingsRefused;
    }

    // Keeps out the programs that do not look at locks.
    ::ioctl(opened.Get(), TIOCEXCL);
    m_device = std::move(opened);
    m_baudRate = baudRate;
    PurgeInput();
    return OpenResult::Opened;
}

void CSerialPort::Close() {
    if (m_device) ::ioctl(m_device.Get(), TIOCNXCL);
    m_device.Reset();
    m_unread = {};
}

std::optional<uint8_t> CSerialPort::ReadByte(const Deadline& deadline) {
    if (m_unread.empty() && !Fill(deadline)) return std::nullopt;
    const uint8_t byte = m_unread.front();
    m_unread = m_unread.subspan(1);
    return byte;
}

bool CSerialPort::Fill(const Deadline& deadline) {
    for (;;) {
        const ssize_t count = ::read(m_device.Get(), m_buffer.data(), m_buffer.size());
        if (count > 0) {
            m_unread = ByteSpan(m_buffer).first(static_cast<size_t>(count));
            return true;
        }
        // A terminal whose other end has gone, as when a receiver's cable or adapter is pulled,
        // reads as its end, or fails with an input or output error.
        if (count == 0) {
            m_gone = true;
            return FailWith(kErrorNothingRead);
        }
        if (!WouldBlock()) {
            m_gone = errno == EIO;
            return FailWithErrno();
        }
        if (!(deadline.Poll(m_device.Get(), POLLIN) & POLLIN))
            return FailWith(kErrorReadIncomplete);
    }
}

bool CSerialPort::Write(ByteSpan bytes) {
    if (!m_device) return false;
    const Deadline deadline(kSerialWriteLimit +
                            Milliseconds(std::ssize(bytes) * kBitsPerByte * 1000 / m_baudRate));
    while (!bytes.empty()) {
        const ssize_t count = ::write(m_device.Get(), bytes.data(), bytes.size());
        if (count > 0) {
            bytes = bytes.subspan(static_cast<size_t>(count));
        } else if (!WouldBlock() || !(deadline.Poll(m_device.Get(), POLLOUT) & POLLOUT)) {
            // Output is purged here only: after a good write the driver may still be sending it.
            ::ioctl(m_device.Get(), TCFLSH, TCOFLUSH);
            return false;
        }
    }
    return true;
}

void CSerialPort::PurgeInput() {
    m_unread = {};
    if (m_device) ::ioctl(m_device.Get(), TCFLSH, TCIFLUSH);
}

}  // namespace kest
