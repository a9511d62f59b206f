/*
 * Checks serial framing twice: first as pure functions over byte strings, then through a channel
 * fed by a simulated receiver, and last through a whole link. The framing tests fix the exact
 * bytes that the later ones rely on, and the longest-frame test builds its input with the same
 * functions. Channel tests put raw bytes on the wire and look at what a read makes of them. Link
 * tests attach a receiver before opening the port, then count the bytes it heard or read the
 * traffic log.
 */
#include "gps/link/framing.h"
#include "gps/link/link_factory.h"
#include "gps/link/serial_channel.h"
#include "gps/link_fixture.h"
#include "platform/base/paths.h"
#include "support/hex.h"

namespace kest::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

TEST(Framing, GarminFramesDoubleEveryDleButTheId) {
    // The sum makes id, size and data add up to zero in one byte: 0A + 02 + 07 + 00 = 13, so ED.
    EXPECT_EQ(FinishPacket(10, Hex("07 00")), Hex("10 0A 02 07 00 ED 10 03"));
    // The size byte stays 01 although the data byte 10 takes two bytes on the wire: size and sum
    // count the data before doubling.
    EXPECT_EQ(FinishPacket(0x10, Hex("10")), Hex("10 10 01 1010 DF 10 03"));
    // EF + 01 + 00 = F0 gives a sum of 10, which must be doubled like data.
    EXPECT_EQ(FinishPacket(0xEF, Hex("00")), Hex("10 EF 01 00 1010 10 03"));
    EXPECT_TRUE(VerifyPacket(Hex("10 06 02 23 00 D5 10 03")));
    EXPECT_FALSE(VerifyPacket(Hex("10 06 02 22 00 D5 10 03")));
    EXPECT_FALSE(VerifyPacket(Hex("10 03")));
}

TEST(Framing, Sentences) {
    EXPECT_EQ(BuildSentence("$PHLVCMD,END"), "$PHLVCMD,END*2B\r\n");
    EXPECT_EQ(BuildSentence("$AD"), "$AD*05\r\n");
    std::string digits;
    EXPECT_FALSE(VerifySentence("$AD*06\r\n", &digits));
    EXPECT_EQ(digits, "05");
    EXPECT_FALSE(VerifySentence("$AD", &digits));
    // With no '*' the '$' is counted too: 24 ^ 41 ^ 44 = 21, while the 05 above is 41 ^ 44.
    EXPECT_EQ(digits, "21");
    // Mends right sums refused for their small letters.
    EXPECT_TRUE(VerifySentence("$PHLVCMD,END*2b\r\n"));
    EXPECT_TRUE(VerifySentence("$PHLVCMD,END*2B"));
    EXPECT_FALSE(VerifySentence("$PHLVCMD,END*2c"));
    EXPECT_FALSE(VerifySentence("$PHLVCMD,END*2"));
    // Field 0 is the tag. Outer blanks are trimmed, empty fields keep their number, '*' ends the
    // last field, and a number past the end gives an empty string.
    EXPECT_EQ(GetSentenceField("$T, a b ,,c*11", 1), "a b");
    EXPECT_EQ(GetSentenceField("$T, a b ,,c*11", 3), "c");
    EXPECT_EQ(GetSentenceField("$T, a b ,,c*11", 4), "");
}

TEST(Framing, ATalkerIsAnyTwoCapitalsButAMakersOwnP) {
    const std::pair<const char*, bool> cases[] = {
        {"$GPGGA,1", true},  {"$GNGGA,1", true},  {"$BDGGA", true},    {"$PXGGA,1", false},
        {"$gnGGA,1", false}, {"$G1GGA,1", false}, {"$GNGLL,1", false}, {"$GNGG", false},
    };
    for (const auto& [sentence, isGga] : cases) EXPECT_EQ(HasTag(sentence, "$--GGA"), isGga);
    // A sentence still coming in agrees as long as its letters so far fit the tag; HasTag needs
    // the whole tag.
    EXPECT_TRUE(AgreesWithTag("$GN", "$--GGA"));
    EXPECT_FALSE(AgreesWithTag("$P", "$--GGA"));
    EXPECT_TRUE(HasTag("$PHLVTRK,1", "$PHLVTRK"));
}

TEST(Framing, EaglePackets) {
    // Command and size go low byte first. The header closes with its own sum, 55 + 81 + 0D = E3,
    // so 1D, and without data no second sum follows.
    EXPECT_EQ(BuildEaglePacket(0x000D, {}), Hex("55 81 0D00 0000 00 1D"));
    EXPECT_EQ(BuildEaglePacket(0x0303, Hex("0500")), Hex("55 81 0303 0200 00 22 0500 FB"));
    EXPECT_FALSE(VerifyEaglePacket(Hex("55 81 0303 0200 00 22 0500 FA")));
    EXPECT_FALSE(VerifyEaglePacket(Hex("55 81 0303 0200 00 22")));
    EXPECT_EQ(EagleCommandOf(Hex("55 81 0303 0200 00 22")), 0x0303);
    EXPECT_EQ(EagleDataSizeOf(Hex("55 81 0303 0200 00 22")), 2);
    // A packet cut inside its header names no command and no data, and is not read past its end.
    for (const Bytes& cut : {Hex(""), Hex("55 81 03"), Hex("55 81 0303 0200 00")}) {
        EXPECT_EQ(EagleCommandOf(cut), 0);
        EXPECT_EQ(EagleDataSizeOf(cut), 0);
    }
}

/// Says only its chatter.
struct Wire : SerialReceiver {
    static constexpr char kMake[] = "Garmin";
    void Hear(uint8_t /*byte*/) override {}
};

class SerialChannelTest : public LinkTest {
protected:
    void SetUp() override { ASSERT_TRUE(channel.Open(1, 14400, false)); }
    // Purging first keeps what an earlier case left unread out of the next read.
    void Say(const Bytes& bytes) {
        channel.PurgeInput();
        wire.faults.chatter = bytes;
        wire.Chatter();
        wire.faults.chatter.clear();
    }

    Attached<Wire> wire;
    CTrafficLog log;
    // Built from log, so it must stay declared after it; it is also destroyed before log and wire.
    CSerialChannel channel{log};
};

TEST_F(SerialChannelTest, ReadsGarminFramesOfAnyLegalSize) {
    // The leading 10 is missing here, yet the packet comes back with it. Undoubled, the data reads
    // 10 03 like an end mark, so only the doubling tells them apart.
    Say(Hex("1B 02 1010 03 D0 10 03"));
    EXPECT_EQ(channel.ReadPacket(), Hex("10 1B 02 10 03 D0 10 03"));

    Say(FinishPacket(35, Bytes(255, kDle)));
    const Bytes longest = channel.ReadPacket().value();
    // 3 bytes of start, id and size, 255 of data, 1 of sum and 2 of end; on the wire the doubled
    // data adds 255 more.
    EXPECT_EQ(longest.size(), 261U);
    EXPECT_TRUE(VerifyPacket(longest));
}

TEST_F(SerialChannelTest, PicksTheWantedSentences) {
    Say(
        ToBytes("junk$GPRMC,1*00\r\n$PHLVCSM,11*00\r\n$$PHLVWPL,1*00\r\n$PHLVCMD,UNABLE*00\r\n"
                "$GPWPL,2*00"));
    // UNABLE is returned though neither tag asks for it, the second '$' of "$$" starts afresh, and
    // the last sentence needs no line break. The 00 sums do not match, so this read leaves
    // checking them to its caller.
    for (const char* expected : {"$PHLVWPL,1*00\r\n", "$PHLVCMD,UNABLE*00\r\n", "$GPWPL,2*00"}) {
        EXPECT_EQ(channel.ReadSentence("$PHLVWPL", "$GPWPL"), expected);
    }
}

TEST_F(SerialChannelTest, ASentenceEndsWithinItsLongestLength) {
    // 255 bytes with the line break is the longest a receiver's sentence may be.
    const auto sentence = [](size_t length) {
        const std::string head = "$PHLVWPL,", tail = "*00\r\n";
        return head + std::string(length - head.size() - tail.size(), 'x') + tail;
    };
    for (const auto& [length, taken] : {std::pair{255U, true}, {256U, false}}) {
        Say(ToBytes(sentence(length)));
        EXPECT_EQ(channel.ReadSentence("$PHLVWPL"),
                  taken ? std::optional(sentence(length)) : std::nullopt)
            << length;
    }
}

TEST_F(SerialChannelTest, RefusesAnEaglePacketThatCannotFit) {
    // The stray 55 must not swallow the real start after it. The second header's sum is right, so
    // its size FFFF alone is the reason to refuse it.
    Say(Hex("00 55 55 81 8D00 0000 00 9D   55 81 8D00 FFFF 00 9F"));
    EXPECT_EQ(channel.ReadEaglePacket(), Hex("55 81 8D00 0000 00 9D"));
    EXPECT_FALSE(channel.ReadEaglePacket());
}

TEST_F(SerialChannelTest, EndlessNoiseEndsEveryRead) {
    // Left set, unlike in Say, so the noise does not run dry; the time limit below covers the four
    // reads together.
    wire.faults.chatter = Bytes(100, 'x');
    EXPECT_FALSE(channel.ReadPacket());
    EXPECT_FALSE(channel.ReadSentence("$PHLVVER"));
    EXPECT_FALSE(channel.ReadReply("$GPGGA"));
    EXPECT_FALSE(channel.ReadEaglePacket());
    EXPECT_LT(wire.clock.time.Elapsed(), 31s);
}

using SerialLinkTest = LinkTest;

TEST_F(SerialLinkTest, APortIsHeldExclusivelyUntilTheLinkCloses) {
    Attached<GarminSerialReceiver> gps;
    Open();
    CGpsLink second;
    EXPECT_FALSE(second.OpenLink());
    EXPECT_FALSE(second.GarminPowerOff());
    EXPECT_TRUE(link->OpenLink());
    EXPECT_TRUE(link->CloseLink());
    EXPECT_TRUE(second.OpenLink());
}

TEST_F(SerialLinkTest, ASilentReceiverGetsThreeWritesAndARefusingOneFive) {
    Attached<GarminSerialReceiver> gps;
    const size_t commandSize = 8;
    gps.refuses = true;
    EXPECT_FALSE(Open().GarminDownloadWaypoints(&result));
    // Emptying heardBytes here lets the silent case below count from zero.
    EXPECT_EQ(std::exchange(gps.heardBytes, {}).size(), 5 * commandSize);

    gps.faults.silentAfter = 0;
    EXPECT_FALSE(link->GarminDownloadWaypoints(&result));
    EXPECT_EQ(gps.heardBytes.size(), 3 * commandSize);
    EXPECT_EQ(result, "");
}

TEST_F(SerialLinkTest, TheTrafficLogIsAppendedToOnlyWhileItIsOn) {
    const ScopedEnvironment zone("TZ", "MST7");
    Attached<GarminSerialReceiver> gps;
    Open().GarminPowerOff();
    link->CloseLink();
    EXPECT_FALSE(FileExists(GpsLogPath()));

    SetGpsLogEnabled(true);
    gps.faults.silentAfter = 0;
    Open().GarminGetCapabilities();
    link.reset();
    WriteSetting("Ports/COM1", "/nonexistent");
    EXPECT_FALSE(MakeGpsLink(true)->OpenLink());
    SetGpsLogEnabled(false);

    const std::string log = ReadText(GpsLogPath());
    // The packet is logged twice, as raw bytes and then in decimal, with a tab after each byte:
    // 0x20 shows as a blank, then as 32.
    EXPECT_THAT(log,
                testing::StartsWith(
                    "Serial Link\nGPS Receiver: Garmin\nGPS Protocol: 108202108\nGPS COM Port: 1\n"
                    "GPS BaudRate: 9600\nGPS Serial Mode On.\n \tAt 05:00:00 KEST said:\n"
                    "\x10\t\xFE\t\x01\t \t\xE1\t\x10\t\x03\t\n16\t254\t1\t32\t225\t16\t3\t\n\n"
                    "Error Code:996 \tAt 05:00:02 KEST heard:\n"));
    EXPECT_THAT(log, HasSubstr("OpenLink Serial Error: CreateFile failed!\n"));
}

}  // namespace
}  // namespace kest::test
