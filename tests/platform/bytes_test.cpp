/*
 * Pins the stored form of numbers, texts, GUIDs, Base64 and device structures. Expected bytes
 * stand as literal hex in several tests, so a mistake shared by ByteWriter and ByteReader still
 * shows, which a bare round trip would hide. A reader's failure lasts, so the tests can make a run
 * of reads and ask Ok() once at the end. The damage tests start from valid bytes, then cut or
 * change them and check that the reader gives nothing or stays within the input.
 */
#include <gmock/gmock.h>

#include "platform/base/base64.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/calendar.h"
#include "platform/base/ce_codec.h"
#include "platform/base/guid.h"
#include "support/damage.h"
#include "support/hex.h"

namespace kest {
namespace {

using test::Hex;

TEST(Bytes, NumbersAndTextsHaveTheirStoredForm) {
    const Bytes stored =
        Hex("FEFF 04030201 000000000000F03F 61620000 6300 AC200000 0000  0102 BFC00000");

    ByteWriter writer;
    writer.WriteI16(-2);
    writer.WriteU32(0);
    writer.WriteDouble(1);
    writer.WriteFixedText("ab", 4);
    writer.WriteZeroTerminated("c");
    writer.WriteZeroTerminatedUtf16(u"\u20AC");
    // The bytes so far come to 24, so aligning to 13 adds two zeros and ends at 26. A boundary
    // that is no power of two rules out rounding with a bit mask.
    writer.Align(13);
    // Fills in the zero written at offset 2, right after the two bytes of -2. It comes before the
    // switch to big endian, so the number is stored with its low byte first.
    writer.PatchU32(2, 0x01020304);
    writer.SetEndian(Endian::Big);
    writer.WriteU16(0x0102);
    writer.WriteFloat(-1.5F);
    EXPECT_EQ(writer.Data(), stored);
    // The data is 32 bytes long, and four bytes from offset 29 would end one past it.
    EXPECT_THROW(writer.PatchU32(writer.Size() - 3, 0), std::out_of_range);

    ByteReader reader(stored);
    EXPECT_EQ(reader.ReadI16(), -2);
    EXPECT_EQ(reader.ReadU32(), 0x01020304u);
    EXPECT_EQ(reader.ReadDouble(), 1);
    EXPECT_EQ(reader.ReadFixedText(4), "ab");
    EXPECT_EQ(reader.ReadZeroTerminated(), "c");
    EXPECT_EQ(reader.ReadZeroTerminatedUtf16(), u"\u20AC");
    reader.Align(13);
    reader.SetEndian(Endian::Big);
    EXPECT_EQ(reader.ReadU16(), 0x0102);
    EXPECT_EQ(reader.ReadFloat(), -1.5F);
    EXPECT_TRUE(reader.Ok() && reader.AtEnd());
    // The end itself is a position that can be sought; one byte further is a failure, as the next
    // test shows.
    EXPECT_TRUE(reader.Seek(0) && reader.Seek(stored.size()) && reader.AtEnd());
}

TEST(Bytes, AFailedReaderStaysFailedAndGivesNothing) {
    const Bytes stored = Hex("01 02 03");
    // Each step asks for more than three bytes can give. The UTF-16 count is chosen so that
    // doubling it wraps round to 2 bytes, which would seem to fit. Two items of two bytes need 4,
    // and a negative count must not turn into a huge one.
    const std::function<void(ByteReader&)> overruns[] = {
        [](ByteReader& r) { r.ReadU32(); },
        [](ByteReader& r) { r.Skip(SIZE_MAX); },
        [](ByteReader& r) { r.Seek(4); },
        [](ByteReader& r) { r.ReadZeroTerminated(); },
        [](ByteReader& r) { r.ReadUtf16(SIZE_MAX / 2 + 2); },
        [](ByteReader& r) { EXPECT_FALSE(r.ReadBlock(4).Ok()); },
        [](ByteReader& r) { EXPECT_EQ(r.CheckCount(2, 2), 0u); },
        [](ByteReader& r) { EXPECT_EQ(r.CheckCount(-1), 0u); },
    };
    for (const auto& overrun : overruns) {
        ByteReader reader(stored);
        overrun(reader);
        // Both calls would succeed on a fresh reader over these bytes, where ReadU8 gives 1. After
        // a failure the position cannot be mended, and reads give zero.
        EXPECT_FALSE(reader.Seek(0));
        EXPECT_EQ(reader.ReadU8(), 0);
        EXPECT_FALSE(reader.Ok());
    }
}

TEST(Bytes, ArchiveLengthsGrowAtTheirBoundaries) {
    // One byte holds lengths up to 254, and FF announces a 16-bit length. There FFFE is taken as
    // the mark of a wide string, so a length of 0xFFFE already moves on to FFFF and 32 bits.
    const std::pair<size_t, const char*> strings[] = {{0, "00"},
                                                      {254, "FE"},
                                                      {255, "FF FF00"},
                                                      {0xFFFD, "FF FDFF"},
                                                      {0xFFFE, "FF FFFF FEFF0000"}};
    for (const auto& [length, prefix] : strings) {
        const std::string text(length, 'x');
        ByteWriter writer;
        writer.WriteArchiveString(text);
        // The text comes last, so whatever stands before its final `length` bytes is the prefix.
        EXPECT_EQ(ToBytes(std::span(writer.Data()).first(writer.Size() - length)), Hex(prefix));
        EXPECT_EQ(ByteReader(writer.Data()).ReadArchiveString(), text);
    }

    ByteWriter counts;
    counts.WriteArchiveCount(0xFFFE);
    counts.WriteArchiveCount(0xFFFF);
    // A count has no wide-string mark to avoid, so 0xFFFE still fits in 16 bits and 0xFFFF is the
    // first to need the longer form.
    EXPECT_EQ(counts.Data(), Hex("FEFF  FFFF FFFF0000"));
    // Puts enough bytes behind the counts that both are plausible for the data that remains.
    counts.WriteFill(0xFFFF);
    ByteReader reader(counts.Data());
    EXPECT_EQ(reader.ReadArchiveCount(), 0xFFFEu);
    EXPECT_EQ(reader.ReadArchiveCount(), 0xFFFFu);
}

TEST(Bytes, AWideArchiveStringIsReadAsWindows1252AndSurvivesDamage) {
    // After the mark FF FEFF come the length 3 and the units U+0041, U+20AC and U+0416. The euro
    // sign is 0x80 in Windows-1252; the Cyrillic letter has no place there and becomes a question
    // mark.
    const Bytes stored = Hex("FF FEFF 03 4100 AC20 1604");
    EXPECT_EQ(ByteReader(stored).ReadArchiveString(), "A\x80?");
    test::ForEachTruncation(stored, [](const Bytes& cut) {
        ByteReader reader(cut);
        EXPECT_EQ(reader.ReadArchiveString(), "");
        EXPECT_FALSE(reader.Ok());
    });
    // A changed byte may still leave a valid string, so failure cannot be demanded here. What
    // holds is that the text is shorter than the input, since a length always precedes it.
    test::ForEachCorruption(stored, [](const Bytes& changed) {
        EXPECT_LT(ByteReader(changed).ReadArchiveString().size(), changed.size());
    });
}

TEST(Bytes, GuidTextSwapsItsFirstThreeGroups) {
    // The first three groups are stored low byte first, so 33221100 reads as 00112233, while the
    // last eight bytes keep their order.
    const Bytes stored = Hex("33221100 5544 7766 8899 AABBCCDDEEFF");
    const Guid guid = ByteReader(stored).ReadGuid();
    EXPECT_EQ(guid.ToString(), "00112233-4455-6677-8899-AABBCCDDEEFF");
    EXPECT_EQ(Guid::Parse("{00112233-4455-6677-8899-aabbccddeeff}"), guid);
    EXPECT_EQ(Guid::FromWords(guid.Word(0), guid.Word(1), guid.Word(2), guid.Word(3)), guid);
    EXPECT_FALSE(Guid::Parse("00112233-4455-6677-8899-AABBCCDDEE--"));
    EXPECT_FALSE(Guid::Parse("{"));
    EXPECT_NE(Guid::Create(), Guid::Create());
}

TEST(Bytes, Base64FollowsRfc4648) {
    // Lengths 0 to 6 go through both kinds of padding and none. The last pair splits into the
    // digits 62, 63, 62, 63, the two that are neither letters nor numerals.
    for (const auto& [plain, coded] : {std::pair{"", ""},
                                       {"f", "Zg=="},
                                       {"fo", "Zm8="},
                                       {"foo", "Zm9v"},
                                       {"foob", "Zm9vYg=="},
                                       {"fooba", "Zm9vYmE="},
                                       {"foobar", "Zm9vYmFy"},
                                       {"\xFB\xFF\xBF", "+/+/"}}) {
        EXPECT_EQ(ToBase64(AsBytes(plain)), coded);
        EXPECT_EQ(FromBase64(coded), ToBytes(plain));
    }
    // White space, misplaced padding, and bits of the last digit that no byte takes.
    for (const char* bad :
         {"Zg=", "====", "Z=g=", "Zg!=", "    ", "Zh==", "Zm9=", "Zg==Zg==", "Zm9v\n", "Zm 9v"})
        EXPECT_FALSE(FromBase64(bad)) << bad;
    // The rest of "Zm9vYmFy" lies beyond the end, and stays unread.
    EXPECT_FALSE(FromBase64(std::string_view("Zm9vYmFy").substr(0, 6)));
}

TEST(Bytes, DeviceStructuresRefuseMoreSortOrdersAndColumnsThanTheyHold) {
    CEDBASEINFOEX info;
    // Both counts start at their limits, so adding one to either is the smallest step out of
    // range.
    info.sortOrderCount = kMaxSortOrders;
    info.sortOrders[0].propCount = kMaxSortProps;
    ByteWriter writer;
    Encode(writer, info);
    const Bytes good = writer.Take();
    // The count of sort orders, then that of the first order's columns.
    for (const size_t offset :
         {size_t{2}, 2 + 2 + 4 + size_t{2} * kMaxDatabaseName + size_t{3} * 4 + 8 + 2}) {
        Bytes bytes = good;
        ++bytes[offset];
        ByteReader reader(bytes);
        CEDBASEINFOEX decoded;
        Decode(reader, decoded);
        EXPECT_FALSE(reader.Ok()) << offset;
    }
    // The unchanged bytes decode to their end, which shows that the refusals above came from the
    // raised counts.
    ByteReader reader(good);
    CEDBASEINFOEX decoded;
    Decode(reader, decoded);
    EXPECT_TRUE(reader.Ok() && reader.AtEnd());
    EXPECT_EQ(decoded.sortOrders[0].propCount, kMaxSortProps);
}

TEST(Bytes, VolumeOptionsKeepEveryMemberInTheirWireSize) {
    // The members get distinct values, even the reserved ones, so that two swapped or dropped on
    // the way show up.
    CEVOLUMEOPTIONS options{.version = 1,
                            .bufferPoolSize = 0x20000,
                            .autoShrinkPercent = 10,
                            .flushInterval = 3,
                            .reserved = {5, 6},
                            .password = u"sesame",
                            .flags = kVolumePassword | kVolumeBufferPool};
    ByteWriter writer;
    Encode(writer, options);
    const Bytes bytes = writer.Take();
    EXPECT_EQ(bytes.size(), CEVOLUMEOPTIONS::kWireSize);
    ByteReader reader(bytes);
    CEVOLUMEOPTIONS decoded;
    Decode(reader, decoded);
    EXPECT_TRUE(reader.Ok() && reader.AtEnd());
    EXPECT_EQ(std::tuple(decoded.version, decoded.bufferPoolSize, decoded.autoShrinkPercent,
                         decoded.flushInterval, decoded.reserved[0], decoded.reserved[1],
                         std::u16string(decoded.password), decoded.flags),
              std::tuple(options.version, options.bufferPoolSize, options.autoShrinkPercent,
                         options.flushInterval, options.reserved[0], options.reserved[1],
                         std::u16string(u"sesame"), options.flags));
}

}  // namespace
}  // namespace kest
