/*
 * Reaches a receiver through libusb. Open sets up a context, a device handle and a claim on the
 * interface, then looks up the endpoint addresses that Read and Write use. Those two may be called
 * only after Open has succeeded, which OpenLibUsbPipes ensures by handing out no other object. The
 * destructor undoes whatever part of the setup was reached.
 */
#include <libusb.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "gps/garmin/usb_pipes.h"
#include "platform/base/last_error.h"
#include "platform/base/scope_guard.h"

namespace kest {
namespace {

constexpr int kInterface = 0;

/// To libusb, 0 means "for ever".
unsigned TimeoutFor(const Deadline& deadline) {
    // A deadline that has passed still allows one try of a millisecond.
    return static_cast<unsigned>(std::max(deadline.Remaining(), Milliseconds(1)).count());
}

class CLibUsbPipes final : public CUsbPipes {
public:
    // Goes backwards through the steps of Open, as the interface needs the open device and the
    // device needs its context. The checks let it follow an Open that stopped at any step.
    ~CLibUsbPipes() override {
        if (m_claimed) libusb_release_interface(m_device, kInterface);
        if (m_device) libusb_close(m_device);
        if (m_context) libusb_exit(m_context);
    }

    bool Open(uint16_t vendorId, uint16_t productId) {
        if (libusb_init(&m_context) != LIBUSB_SUCCESS) return false;
        m_device = libusb_open_device_with_vid_pid(m_context, vendorId, productId);
        if (!m_device) return false;
        // The kernel binds a serial driver to these receivers; it gets them back afterwards.
        libusb_set_auto_detach_kernel_driver(m_device, 1);
        m_claimed = libusb_claim_interface(m_device, kInterface) == LIBUSB_SUCCESS;
        return m_claimed && FindEndpoints();
    }

    size_t GetPacketSize() const override { return m_packetSize; }

    std::optional<Bytes> Read(UsbPipe pipe, const Deadline& deadline) override {
        const bool bulk = pipe == UsbPipe::Bulk;
        const auto transfer = bulk ? libusb_bulk_transfer : libusb_interrupt_transfer;
        // Room for one USB packet, so a transfer ends with that packet instead of gathering
        // several.
        Bytes packet(m_packetSize);
        int count = 0;
        const int status = transfer(m_device, bulk ? m_bulkIn : m_interruptIn, packet.data(),
                                    static_cast<int>(packet.size()), &count, TimeoutFor(deadline));
        // Data that arrived before a timeout or an error is still returned. Success with a count
        // of 0 is an empty packet, not a failure.
        if (status != LIBUSB_SUCCESS && count == 0) {
            SetLastError(status == LIBUSB_ERROR_TIMEOUT ? kErrorTimeout : kErrorIoDevice);
            return std::nullopt;
        }
        packet.resize(static_cast<size_t>(count));
        return packet;
    }

    bool Write(ByteSpan bytes, const Deadline& deadline) override {
        // libusb takes a pointer to non-const data for both directions.
        Bytes copy = ToBytes(bytes);
        const int size = static_cast<int>(copy.size());
        int count = 0;
        return libusb_bulk_transfer(m_device, m_bulkOut, copy.data(), size, &count,
                                    TimeoutFor(deadline)) == LIBUSB_SUCCESS &&
               count == size;
    }

private:
    // Looks at the first alternate setting of the first interface, and succeeds when all three
    // endpoints are there.
    bool FindEndpoints() {
        libusb_config_descriptor* config = nullptr;
        if (libusb_get_active_config_descriptor(libusb_get_device(m_device), &config) != 0) {
            return false;
        }
        // Frees the descriptor on each way out below; `setting` and its endpoints point into it.
        const ScopeGuard release([&] { libusb_free_config_descriptor(config); });
        if (config->bNumInterfaces == 0 || config->interface->num_altsetting == 0) return false;

        const libusb_interface_descriptor& setting = *config->interface->altsetting;
        for (const auto& endpoint : std::span(setting.endpoint, setting.bNumEndpoints)) {
            const bool incoming = endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN;
            const int type = endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK;
            if (type == LIBUSB_TRANSFER_TYPE_INTERRUPT && incoming) {
                m_interruptIn = endpoint.bEndpointAddress;
            } else if (type == LIBUSB_TRANSFER_TYPE_BULK) {
                (incoming ? m_bulkIn : m_bulkOut) = endpoint.bEndpointAddress;
                // A size of 0 leaves the usual one in place, because GarminUSBWrite divides by it.
                if (endpoint.wMaxPacketSize > 0) m_packetSize = endpoint.wMaxPacketSize;
            }
        }
        // Zero can stand for "not found": endpoint 0 is the control endpoint, and incoming
        // addresses have their top bit set.
        return m_interruptIn && m_bulkIn && m_bulkOut;
    }

    libusb_context* m_context = nullptr;
    libusb_device_handle* m_device = nullptr;
    bool m_claimed = false;
    uint8_t m_interruptIn = 0;
    uint8_t m_bulkIn = 0;
    uint8_t m_bulkOut = 0;
    size_t m_packetSize = kUsualPacketSize;
};

}  // namespace

std::unique_ptr<CUsbPipes> OpenLibUsbPipes(uint16_t vendorId, uint16_t productId) {
    auto pipes = std::make_unique<CLibUsbPipes>();
    // If Open fails, the object is destroyed here, which releases what it had taken.
    return pipes->Open(vendorId, productId) ? std::move(pipes) : nullptr;
}

}  // namespace kest
