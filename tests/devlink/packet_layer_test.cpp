#include "devlink/wirelink/packet_layer.h"

#include <gmock/gmock.h>

#include "devlink/test_peers.h"
#include "devlink/wirelink/lzrw1.h"
#include "platform/base/last_error.h"
#include "support/damage.h"
#include "support/hex.h"

namespace kest::test {

namespace {

using namespace wirelink;
using testing::ElementsAre;

/// Gives one scripted piece for each read, a time-out for an empty one, and then hangs up.
struct ScriptedWire : hlvCWire {
    uint32_t Write(ByteSpan bytes) override {
        writes.push_back(ToBytes(bytes));
        return kErrorSuccess;
    }
    uint32_t Read(const Deadline&, std::span<uint8_t> target, size_t& count) override {
        if (reads.empty()) return kErrorDeviceNotConnected;
        Bytes& piece = reads.front();
        count = std::min(piece.size(), target.size());
        std::copy_n(piece.begin(), count, target.begin());
        piece.erase(piece.begin(), piece.begin() + count);
        if (piece.empty()) reads.pop_front();
        return count > 0 ? kErrorSuccess : kErrorTimeout;
    }
    void Purge() override {}

    Bytes Written() const {
        Bytes all;
        for (const Bytes& piece : writes) all = all + piece;
        return all;
    }

    std::deque<Bytes> reads;
    std::vector<Bytes> writes;
};

// The checksums are the bodies modulo the polynomial 0x11021.
const Bytes kMessage = Hex("41 F0 05");
const Bytes kPacket = Hex("F0 00 00 00000003 41 F404 F4F1 FDB3 FF");
const Bytes kFirstOfTwo = Hex("F0 00 00 00000003 41 0341 F1");
const Bytes kSecondOfTwo = Hex("F0 01 F404 F4F1 E024 FF");

TEST(PacketLayer, SendsUntilThePacketIsAccepted) {
    const std::tuple<const char*, bool, int> cases[] = {{"F2", true, 1},
                                                        {"48 05 F2", true, 1},
                                                        {"F3 F5 F2", true, 3},
                                                        {"F3 F5 F3 F2", false, 3},
                                                        {"FE", false, 1}};
    for (const auto& [answers, succeeds, transmissions] : cases) {
        ScriptedWire wire;
        for (const uint8_t answer : Hex(answers)) wire.reads.push_back({answer});
        EXPECT_EQ(hlvCPacketLayer(wire).SendMessage(kMessage), succeeds) << answers;
        EXPECT_EQ(wire.writes, std::vector(transmissions, kPacket)) << answers;
    }
}

TEST(PacketLayer, WritesLongPacketsInPiecesWithAShortTail) {
    ScriptedWire wire;
    wire.reads.assign(2, Hex("F2"));
    ASSERT_TRUE(hlvCPacketLayer(wire).SendMessage(RandomBytes(16000)));
    std::vector<size_t> sizes;
    for (const Bytes& piece : wire.writes) sizes.push_back(piece.size());
    EXPECT_THAT(sizes, ElementsAre(4096, 4096, 4096, testing::Ge(4092), 2, testing::Gt(62), 2));
    EXPECT_EQ(wire.writes[4].back(), 0xF1);
}

TEST(PacketLayer, ReceivesOnlyWholeMessages) {
    const Bytes silence, spoiled = Hex("F0 00 00 00000003 41 4242 FF");
    const std::tuple<std::deque<Bytes>, bool, const char*> cases[] = {
        {{Hex("48 41") + kPacket}, true, "F2"},
        {{silence, silence, silence, silence, kPacket}, true, "F5 F5 F5 F5 F2"},
        {{Hex("F0 01 FF"), kFirstOfTwo, silence, spoiled, kSecondOfTwo}, true, "F2 F2 F3 F3 F2"},
        {{Hex("F0 00"), silence, kPacket}, true, "F3 F2"},
        {{Hex("F0") + Bytes(16385, 1), kPacket}, true, "F3 F2"},
        {{spoiled, spoiled, spoiled, kPacket}, false, "F3 F3 F3"},
        {{kFirstOfTwo, kFirstOfTwo, kSecondOfTwo}, false, "F2 FE"},
        {{Hex("F0 00 00 00000003 41 0341 FF")}, false, "F2"},
        {{Hex("F0 00 00 00000009 41 0941 FF")}, false, "FE"},
        {{kFirstOfTwo, Hex("FE"), kSecondOfTwo}, false, "F2"}};
    for (const auto& [reads, succeeds, answers] : cases) {
        SCOPED_TRACE(answers);
        ScriptedWire wire;
        wire.reads = reads;
        Bytes message;
        EXPECT_EQ(hlvCPacketLayer(wire).ReceiveMessage(message, 8), succeeds);
        EXPECT_EQ(message, succeeds ? kMessage : Bytes());
        EXPECT_EQ(wire.Written(), Hex(answers));
    }
}

TEST(PacketLayer, NeverDeliversADamagedMessage) {
    const Bytes message = Bytes(5000, 'a') + RandomBytes(300);
    ScriptedWire sender;
    sender.reads = {Hex("F2")};
    ASSERT_TRUE(hlvCPacketLayer(sender).SendMessage(message));
    ForEachDamage(sender.Written(), [&](const Bytes& damaged) {
        ScriptedWire wire;
        wire.reads = {damaged};
        Bytes received = message;
        hlvCPacketLayer(wire).ReceiveMessage(received, 6000);
        EXPECT_EQ(received, message);
    });
}

TEST(Lzrw1, CopiesOverlapAndStayInBounds) {
    const Bytes text = ToBytes(std::string_view("abcabcabcabcabcabcabcabcx"));
    const Bytes packed = Hex("1800 61 62 63 0F03 0403 78");
    EXPECT_EQ(DecompressLzrw1(packed, text.size()), text);
    EXPECT_EQ(DecompressLzrw1(CompressLzrw1(text).value(), text.size()), text);
    EXPECT_FALSE(DecompressLzrw1(packed, text.size() - 1));
    EXPECT_FALSE(DecompressLzrw1(packed, text.size() + 1));
    EXPECT_FALSE(DecompressLzrw1(Hex("0200 61 0202"), 4)) << "a copy from before the start";
    EXPECT_FALSE(CompressLzrw1(RandomBytes(5000)));

    // Repeats at the greatest distance, and just beyond it.
    const Bytes far =
        RandomBytes(4095) + RandomBytes(4095) + RandomBytes(4096) + RandomBytes(4096) + Bytes(9000);
    const Bytes farPacked = CompressLzrw1(far).value();
    EXPECT_EQ(DecompressLzrw1(farPacked, far.size()), far);
    ForEachDamage(
        farPacked,
        [&](const Bytes& damaged) {
            EXPECT_EQ(DecompressLzrw1(damaged, far.size()).value_or(far).size(), far.size());
        },
        60);
}

}  // namespace

}  // namespace kest::test
