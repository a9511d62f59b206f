#pragma once

#include <memory>
#include <optional>

#include "platform/base/clock.h"
#include "platform/base/types.h"

namespace kest {

enum class UsbPipe : uint8_t { Interrupt, Bulk };

/// The three pipes of a Garmin receiver on USB, held exclusively.
class CUsbPipes {
public:
    /// What a receiver that does not say otherwise has.
    static constexpr size_t kUsualPacketSize = 64;

    virtual ~CUsbPipes() = default;

    /// The most that one read returns; never 0.
    virtual size_t GetPacketSize() const = 0;
    /// One USB packet, which may be empty. Nothing on failure, with the last error set:
    /// kErrorTimeout when the time ran out.
    virtual std::optional<Bytes> Read(UsbPipe pipe, const Deadline& deadline) = 0;
    /// One transfer on the outgoing bulk pipe, which may be empty. True if all of it went in time.
    virtual bool Write(ByteSpan bytes, const Deadline& deadline) = 0;
};

// Each is null when there is no such receiver, or it is in use.

/// The first device with these ids.
std::unique_ptr<CUsbPipes> OpenLibUsbPipes(uint16_t vendorId, uint16_t productId);
/// A receiver behind a local socket of the type SOCK_SEQPACKET. Each message is a UsbPipe byte
/// and then one packet from the receiver or one transfer to it.
std::unique_ptr<CUsbPipes> OpenSocketPipes(const Path& socket);

}  // namespace kest
