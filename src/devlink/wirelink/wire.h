#pragma once

#include <span>
#include <utility>

#include "devlink/wirelink/wake_signal.h"

namespace kest::wirelink {

/// The bytes under the packet layer. Results are 0 or an error number.
class hlvCWire {
public:
    virtual ~hlvCWire() = default;

    virtual uint32_t Write(ByteSpan bytes) = 0;
    /// Takes what is there, or waits for the first byte. kErrorTimeout when none came, and
    /// kErrorDeviceNotConnected when the device has gone.
    virtual uint32_t Read(const Deadline& deadline, std::span<uint8_t> target, size_t& count) = 0;
    /// Drops what has arrived.
    virtual void Purge() = 0;
};

/// A wire over an open terminal device. DTR falls when it is destroyed.
class hlvCSerialWire : public hlvCWire {
public:
    /// Raising `cancel`, which outlives the wire, ends its waits.
    hlvCSerialWire(UniqueFd tty, const WakeSignal& cancel)
        : m_tty(std::move(tty)), m_cancel(cancel) {}
    ~hlvCSerialWire() override { SetDTR(false); }

    uint32_t Write(ByteSpan bytes) override;
    uint32_t Read(const Deadline& deadline, std::span<uint8_t> target, size_t& count) override;
    void Purge() override;
    void SetDTR(bool on);

private:
    bool HasCarrier() const;

    UniqueFd m_tty;
    const WakeSignal& m_cancel;
};

}  // namespace kest::wirelink
