#pragma once

#include <array>
#include <optional>

#include "platform/base/clock.h"
#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest {

/// A serial device held exclusively, in raw mode with eight data bits, no parity and one stop bit.
class CSerialPort {
public:
    /// Missing: no device has that name, as when the receiver's cable or adapter is out.
    /// NotAvailable: it is there but held by another program, or may not be opened.
    enum class OpenResult { Opened, Missing, NotAvailable, NoSerialDevice, SettingsRefused };

    /// The last errors of a read whose time ran out, and of one at the end of the device's data.
    static constexpr uint32_t kErrorReadIncomplete = 996;
    static constexpr uint32_t kErrorNothingRead = 9999;

    ~CSerialPort() { Close(); }

    OpenResult Open(const Path& device, int baudRate, bool readOnly);
    void Close();
    bool IsOpen() const { return static_cast<bool>(m_device); }
    /// Whether a read found the device gone since it was opened: no receiver answers there now.
    bool IsGone() const { return m_gone; }

    /// Nothing, with the last error set, when no byte comes in time or the device is gone.
    std::optional<uint8_t> ReadByte(const Deadline& deadline);
    /// Writes all of `bytes` within a time that suits their number, or discards the rest.
    bool Write(ByteSpan bytes);
    /// Discards what has arrived and was not read.
    void PurgeInput();

private:
    bool Fill(const Deadline& deadline);

    UniqueFd m_device;
    int m_baudRate = 0;
    bool m_gone = false;
    std::array<uint8_t, 512> m_buffer{};
    /// The part of m_buffer that ReadByte has not handed out.
    ByteSpan m_unread;
};

}  // namespace kest
