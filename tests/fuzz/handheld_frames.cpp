// Bytes from the handheld's link: cut into sentences and frames as they arrive in pieces, read as
// one message, as frames, and by the packet layer of a serial link with its compression.

#include "devlink/wirelink/lzrw1.h"
#include "devlink/wirelink/message_cutter.h"
#include "devlink/wirelink/packet_layer.h"
#include "devlink/wirelink/sbin_message.h"
#include "devlink/wirelink/wire.h"
#include "platform/base/last_error.h"

namespace {

using namespace kest::wirelink;

/// Hands over the input at the first read, and then hangs up.
struct OneReadWire final : hlvCWire {
    explicit OneReadWire(kest::ByteSpan bytes) : unread(bytes) {}
    uint32_t Write(kest::ByteSpan) override { return kest::kErrorSuccess; }
    uint32_t Read(const kest::Deadline&, std::span<uint8_t> target, size_t& count) override {
        if (unread.empty()) return kest::kErrorDeviceNotConnected;
        count = std::min(unread.size(), target.size());
        std::copy_n(unread.begin(), count, target.begin());
        unread = unread.subspan(count);
        return kest::kErrorSuccess;
    }
    void Purge() override {}
    kest::ByteSpan unread;
};

constexpr size_t kCapacity = 6000;

void CutUp(kest::ByteSpan bytes) {
    if (bytes.empty()) return;
    const size_t step = bytes[0] % 13 + 1;
    MessageCutter cutter;
    for (size_t i = 0; i < bytes.size(); i += step) {
        cutter.Append(bytes.subspan(i, std::min(step, bytes.size() - i)));
        while (cutter.Next()) {
        }
    }
}

void ReadFrames(kest::ByteSpan bytes) {
    size_t position = 0;
    kest::Bytes frame;
    while (position < bytes.size()) {
        size_t used = 0;
        hlvCSBINMessage::DecodeSBIN(bytes.subspan(position), used, frame);
        if (used == 0) break;
        hlvCSBINMessage::ReadSBIN(frame);
        position += used;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kest::ByteSpan bytes{data, size};
    CutUp(bytes);
    hlvCMessage message;
    message.SetMessage(bytes);
    message.SetMessage(bytes, true);
    ReadFrames(bytes);

    OneReadWire wire(bytes);
    kest::Bytes received;
    hlvCPacketLayer(wire).ReceiveMessage(received, kCapacity);
    DecompressLzrw1(bytes, kCapacity);
    return 0;
}
