// Buffers, messages and frames.

#include <gmock/gmock.h>

#include "devlink/test_peers.h"
#include "devlink/wirelink/message_cutter.h"
#include "devlink/wirelink/sbin_message.h"
#include "devlink/wirelink/time_picker.h"
#include "platform/base/byte_order.h"
#include "support/damage.h"
#include "support/hex.h"
#include "support/settable_clock.h"

namespace kest::test {

namespace {

using namespace wirelink;

// Type 7 with the payload FE 01, as it is and escaped.
const Bytes kFrame = Hex("FE 07 0000000D 01 02 00000000 FE01 010F FF");
// A payload byte from FD up is sent as FD and the byte less FD, so FE becomes FD 01. The length 0D
// and the checksum 010F stay the same, as both are taken before escaping: 0D + 01 + 02 + FE + 01 =
// 10F.
const Bytes kEscaped = Hex("FE 07 0000000D 01 02 00000000 FD0101 010F FF");

TEST(Buffer, DropsWhatDoesNotFitAndReadsWhatIsLeft) {
    hlvCBuffer buffer(8);
    buffer << uint32_t{0x04030201} << uint16_t{0x0605} << int32_t{-1};
    // Six of the eight bytes are taken by now. The number before did not fit and was dropped
    // whole, and so is "ab", because one byte is kept for a terminator; "c" still fits.
    buffer + "ab" + "c";
    EXPECT_EQ(ToBytes(buffer.Unread()), Hex("01 02 03 04 05 06 63"));

    uint32_t first = 0, partial = 0xAAAAAAAA;
    buffer >> first >> partial;
    // The second read finds only three bytes, 05 06 63. They fill the low end and leave the top
    // byte AA as it was.
    EXPECT_EQ(std::pair(first, partial), std::pair(0x04030201u, 0xAA630605u));
    // Remove counts from the front of the data, not from the read position, and what is left can
    // be read again.
    buffer.Remove(5);
    EXPECT_EQ(ToBytes(buffer.Unread()), Hex("06 63"));

    // The source lies in the buffer that is being filled, and a terminator has to follow the
    // copied byte. A null source is refused and leaves the buffer empty.
    EXPECT_TRUE(buffer.Fill(buffer.GetData(), 1));
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer.GetData()), "\x06");
    EXPECT_FALSE(buffer.Fill(nullptr, 5));
    EXPECT_EQ(buffer.GetDepth(), 0u);
}

TEST(Message, HasASeventeenByteHeaderAndChecksItsLengths) {
    // The second number is the length of the whole message, lowest byte first: 0x13 is 19, a
    // header of 17 bytes and two of payload.
    const Bytes raw = Hex("40404040 13000000 6D000000 01000000 01 AABB");
    hlvCMessage message;
    ASSERT_TRUE(message.SetMessage(raw));
    EXPECT_TRUE(message.IsValid() && message.IsBinary() && message.IsFromUnit());
    EXPECT_EQ(message.Clone()->GetRaw(), raw);
    // The clone needs bytes of its own, or it would not outlive the original.
    EXPECT_NE(message.Clone()->GetData().data(), message.GetData().data());

    // One byte more contradicts the stated 19, and the length of 16 in the next line is less than
    // the header alone.
    EXPECT_FALSE(message.SetMessage(raw + Hex("00")));
    EXPECT_FALSE(message.SetMessage(Hex("40404040 10000000 6D000000 01000000 01"), true));
    ForEachTruncation(raw, [&](const Bytes& cut) { EXPECT_FALSE(message.SetMessage(cut, true)); });
    // 131072 bytes is the largest payload. One more is refused, and the two bytes from before stay
    // in place.
    EXPECT_FALSE(message.Fill(Bytes(131073)));
    EXPECT_EQ(message.GetLength(), 2u);
    EXPECT_TRUE(message.Fill(Bytes(131072)));
}

TEST(Frame, IsBigEndianAndSumsAllButItsType) {
    EXPECT_EQ(Frame(7, Hex("FE 01"), 2), kFrame);
    for (size_t i = 0; i < kFrame.size(); ++i) {
        Bytes changed = kFrame;
        changed[i] ^= 0x10;
        // The type at index 1 is not part of the sum, so a change there goes unnoticed. Changes to
        // the length field and to the end byte count as a wrong length, and those in between upset
        // the checksum.
        const FrameResult expected = i == 0                            ? FrameResult::NotAFrame
                                     : i == 1                          ? FrameResult::Ok
                                     : i < 6 || i == kFrame.size() - 1 ? FrameResult::BadLength
                                                                       : FrameResult::BadChecksum;
        EXPECT_EQ(hlvCSBINMessage().Set(changed), expected) << i;
    }
}

TEST(Frame, IsDecodedFromItsEscapedForm) {
    // Each case gives the bytes, the result and where reading stopped. The 24 behind the second
    // frame is left for the next reader. In the fourth, a start byte comes long before the
    // announced 0x30 bytes, and the position stays on it, at 8, so that reading can begin there
    // anew. FD 03 is no escape, since FD + 3 exceeds a byte, while FD 01 02 decodes properly to FE
    // 02 and fails only on the sum.
    const std::tuple<Bytes, FrameResult, size_t> cases[] = {
        {kFrame, FrameResult::Ok, 17},
        {kEscaped + Hex("24"), FrameResult::Ok, 18},
        {Bytes(kEscaped.begin(), kEscaped.end() - 1), FrameResult::NeedMore, 17},
        {Hex("FE 07 00000030 FD00") + kEscaped, FrameResult::Broken, 8},
        {Hex("FE 07 0000000D 01 02 00000000 FD0301 010F FF"), FrameResult::NotAFrame, 18},
        {Hex("FE 07 0000000D 01 02 00000000 FD0102 010F FF"), FrameResult::BadChecksum, 18}};
    for (const auto& [raw, expected, expectedPosition] : cases) {
        SCOPED_TRACE(ToHex(raw));
        size_t position = 0;
        Bytes frame;
        EXPECT_EQ(hlvCSBINMessage::DecodeSBIN(raw, position, frame), expected);
        EXPECT_EQ(position, expectedPosition);
        EXPECT_EQ(frame == kFrame, expected == FrameResult::Ok);
    }
}

// Feeds the bytes in pieces of the given size and empties the cutter after each, as one piece can
// complete several messages.
std::vector<Bytes> CutUp(ByteSpan bytes, size_t step) {
    MessageCutter cutter;
    std::vector<Bytes> payloads;
    for (size_t i = 0; i < bytes.size(); i += step) {
        cutter.Append(bytes.subspan(i, std::min(step, bytes.size() - i)));
        while (const auto message = cutter.Next()) payloads.push_back(ToBytes(message->GetData()));
    }
    return payloads;
}

TEST(MessageCutter, FindsSentencesAndFramesAmongNoise) {
    const Bytes sentence = ToBytes(std::string_view("$A,\"\xE4\"\r\n"));
    // The length says 1 although far more bytes follow up to the end byte, so this frame has to be
    // dropped.
    const Bytes tooLong = Hex("FE 07 00000001 01 02 00000000 0101 010F FF");
    const Bytes bytes =
        Hex("00 24 41 01") + sentence + tooLong + kEscaped + Hex("0D 0A") + sentence;
    // Steps of one byte also split the escape pairs and the line ends, which must not change the
    // result.
    for (const size_t step : {1, 5, 100})
        EXPECT_THAT(CutUp(bytes, step), testing::ElementsAre(sentence, kFrame, sentence)) << step;

    // Whatever came before, the cutter finds its way back.
    ForEachDamage(bytes, [&](const Bytes& damaged) {
        EXPECT_THAT(CutUp(damaged + Hex("FF 00") + kEscaped, 7), testing::Contains(kFrame));
    });
}

TEST(MessageCutter, DropsAFrameOverTheLongestWithoutHoldingUpTheNext) {
    using Sbin = hlvCSBINMessage;
    const auto zeroFrame = [](size_t length) {
        Bytes frame(length, 0);
        frame.front() = Sbin::kStartByte;
        frame[1] = 7;
        // The length counts from the type to the end of the payload, leaving out the start byte,
        // the checksum and the end byte: 13 for a frame of 17 bytes.
        StoreBig<uint32_t>(&frame[2], length - 4);
        const uint16_t sum = Sbin::GetChecksum(ByteSpan(frame).subspan(1, length - 4));
        StoreBig<uint16_t>(&frame[length - 3], sum);
        frame.back() = Sbin::kEndByte;
        return frame;
    };
    const auto escape = [](const Bytes& frame) {
        Bytes escaped{frame.front()};
        // The start and end bytes stay bare, so that they remain the only ones of their value on
        // the wire; FD, FE and FF in between become FD 00, FD 01 and FD 02.
        for (uint8_t byte : ByteSpan(frame).subspan(1, frame.size() - 2)) {
            if (byte >= Sbin::kEscapeByte) {
                escaped.push_back(Sbin::kEscapeByte);
                byte -= Sbin::kEscapeByte;
            }
            escaped.push_back(byte);
        }
        escaped.push_back(frame.back());
        return escaped;
    };
    const Bytes longest = zeroFrame(Sbin::kMaxLength);
    // The limit applies to the unescaped frame: the longest passes, the one a byte longer
    // vanishes, and the short one behind it must still come out.
    const Bytes bytes = escape(longest) + escape(zeroFrame(Sbin::kMaxLength + 1)) + kEscaped;
    EXPECT_THAT(CutUp(bytes, bytes.size()), testing::ElementsAre(longest, kFrame));
}

TEST(TimePicker, SurvivesTheWrapOfTheTickCount) {
    SettableClock clock;
    // Sets the tick count to 1000 before it wraps to 0, so the 3000 milliseconds of the picker end
    // 2000 after the wrap. A comparison of absolute ticks would go wrong here, whereas an unsigned
    // difference holds.
    clock.Advance(Milliseconds(uint32_t{0} - TickCount() - 1000));
    const hlvCTimePicker picker(3000);
    clock.Advance(Milliseconds(2999));
    EXPECT_FALSE(picker.TimeOut());
    clock.Advance(Milliseconds(1));
    EXPECT_TRUE(picker.TimeOut());
}

}  // namespace

}  // namespace kest::test
