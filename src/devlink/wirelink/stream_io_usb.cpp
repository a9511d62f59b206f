/*
 * Opens a USB or COM terminal, puts a packet layer on its wire and then runs each message as one
 * blocking exchange. A write sends the message, fills m_reply and calls OnDataReady; Read hands
 * that reply out. A mass device must first pass a greeting of banner and enquiry. m_exchangeMutex
 * keeps exchanges apart and holds Close back until the running one has ended.
 */
#include "devlink/wirelink/stream_io_usb.h"

#include <algorithm>

#include "devlink/wirelink/message.h"
#include "devlink/wirelink/time_limits.h"
#include "devlink/wirelink/tty.h"
#include "devlink/wirelink/usb_devices.h"
#include "platform/base/last_error.h"
#include "platform/base/ports.h"

namespace kest::wirelink {

namespace {

constexpr int kOpenAttempts = 5;
constexpr std::string_view kBanner = "HALVOREN";
constexpr uint8_t kEnquiry = 0x05;
constexpr uint8_t kAcknowledge = 0x06;

}  // namespace

int32_t hlvCStreamIOUSB::Open(const ConnectionDescriptor& descriptor) {
    const bool greets = descriptor.usbKind == UsbKind::MassDevice;
    if (!(greets ? OpenMassDevice(descriptor) : OpenWire(descriptor)))
        return RecordFailure(descriptor.DeviceName());
    // What is left of the greeting must not be taken for the start of a packet.
    m_wire->Purge();
    m_packets.emplace(*m_wire);
    SleepFor(kUsbPauseAfterOpen);
    m_open = true;
    return 0;
}

bool hlvCStreamIOUSB::OpenWire(const ConnectionDescriptor& descriptor) {
    const bool isComPort = descriptor.usbKind == UsbKind::SerialPort;
    const std::optional<UsbDevice> device =
        isComPort ? UsbDevice{PortDevice(descriptor.comNumber)} : FindUsbDevice(descriptor.usbKind);
    if (!device) return FailWith(kErrorFileNotFound);
    UniqueFd tty = OpenTty(device->node, descriptor, isComPort);
    if (tty) m_wire.emplace(std::move(tty), m_cancel);
    return m_wire.has_value();
}

bool hlvCStreamIOUSB::OpenMassDevice(const ConnectionDescriptor& descriptor) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        // A silent device costs 400 ms here, 500 ms in AnswerBanner and 1000 ms after it, so five
        // attempts give up after about 9.5 s.
        SleepFor(kUsbPauseBeforeOpen);
        if (!OpenWire(descriptor)) continue;
        if (AnswerBanner()) return true;
        m_wire.reset();
        SleepFor(kUsbPauseAfterFailure);
    }
    return false;
}

bool hlvCStreamIOUSB::AnswerBanner() {
    // Kept across reads, because the banner may arrive in pieces: three letters in one read and
    // five in the next make the 8 that let an enquiry count.
    size_t matched = 0;
    for (const Deadline limit(kBannerLimit); !limit.Expired();) {
        uint8_t bytes[10];
        size_t count = 0;
        if (const uint32_t error = m_wire->Read(Deadline(kBannerSilenceLimit), bytes, count))
            return FailWith(error);
        for (const uint8_t byte : std::span(bytes, count)) {
            if (matched < kBanner.size()) {
                matched = byte == static_cast<uint8_t>(kBanner[matched]) ? matched + 1 : 0;
            } else if (byte == kEnquiry) {
                const uint32_t error = m_wire->Write({&kAcknowledge, 1});
                return error == kErrorSuccess || FailWith(error);
            }
        }
    }
    return FailWith(kErrorTimeout);
}

void hlvCStreamIOUSB::Close() {
    m_open = false;
    // Raised before the lock is asked for: a write that waits for its reply holds the mutex, and
    // without the signal Close would have to sit out that wait.
    m_cancel.Raise();
    const std::lock_guard lock(m_exchangeMutex);
    // The packet layer was built on the wire, so it goes first.
    m_packets.reset();
    m_wire.reset();
}

size_t hlvCStreamIOUSB::Read(std::span<uint8_t> target) {
    const size_t count = std::min(target.size(), m_reply.size());
    std::copy_n(m_reply.begin(), count, target.begin());
    m_reply.clear();
    return count;
}

size_t hlvCStreamIOUSB::Write(ByteSpan message) {
    const std::lock_guard lock(m_exchangeMutex);
    if (!m_open || message.empty()) return 0;
    if (!m_packets->SendMessage(message) ||
        !m_packets->ReceiveMessage(m_reply, hlvCMessage::kMaxPayload)) {
        if (GetLastError() == kErrorDeviceNotConnected) m_open = false;
        return 0;
    }
    OnDataReady();
    return message.size();
}

}  // namespace kest::wirelink
