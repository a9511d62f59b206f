/*
 * Checks how text turns into values and back: base64 streams with their line breaks, GPX times,
 * coordinates, and the lookup of multimedia entries by kind. The base64 cases go through real
 * files, which Coded writes and reads back.
 */
#include <gtest/gtest.h>

#include "gpxexchange/base64_codec.h"
#include "gpxexchange/geo_coordinate.h"
#include "gpxexchange/gpx_time.h"
#include "gpxexchange/media_file_stream.h"
#include "gpxexchange/multimedia_table.h"
#include "platform/base/base64.h"
#include "support/temp_folder.h"

namespace kest::tracklane {
namespace {

std::string Coded(bool (hlvCBase64Codec::*code)(hlvBCStream*), std::string_view input,
                  int32_t options = 0) {
    const test::TempFolder folder;
    hlvCMmFileStream source(folder.Write("in", input).c_str(), "rb");
    hlvCMmFileStream target((folder / "out").c_str(), "wb");
    hlvCBase64Codec codec(&target, options);
    EXPECT_TRUE((codec.*code)(&source));
    // Closed before the file is read back, since buffered output may not have reached it yet.
    target.Close();
    return test::ReadText(folder / "out");
}

TEST(Base64Codec, BreaksLinesAndReadsItsOwnText) {
    // The sizes 0 to 3 cover the padding. 59 and 60 bytes both give 80 characters, but a line
    // break follows only at 60, where the last group is full; at 61 it falls between 80 and 4
    // characters.
    for (const size_t size : {0, 1, 2, 3, 59, 60, 61}) {
        std::string bytes;
        while (bytes.size() < size) bytes += static_cast<char>(0xFF - 37 * bytes.size());
        std::string text = ToBase64(AsBytes(bytes));
        EXPECT_EQ(Coded(&hlvCBase64Codec::EncodeStream, bytes, hlvCBase64Codec::kNoLineBreaks),
                  text);
        if (size >= 60) text.insert(80, "\r\n");
        EXPECT_EQ(Coded(&hlvCBase64Codec::EncodeStream, bytes), text);
        EXPECT_EQ(Coded(&hlvCBase64Codec::DecodeStream, text), bytes);
    }
    // A codec built without a target stream has nowhere to put the byte and reports that.
    EXPECT_FALSE(hlvCBase64Codec().EncodeByte(1));
    // An output that takes no byte fails the decoding.
    const test::TempFolder folder;
    hlvCMmFileStream source(folder.Write("in", "Zm9v").c_str(), "rb");
    hlvCMmFileStream readOnly(folder.Write("out", "").c_str(), "rb");
    EXPECT_FALSE(hlvCBase64Codec(&readOnly, 0).DecodeStream(&source));
}

TEST(GpxTime, ReadsOffsetsAndFractionsAndRefusesWhatIsNoDate) {
    // An offset is subtracted to reach UTC, so 10:00-05:30 is 15:30. After a Z the rest is
    // ignored, and digits past the milliseconds are cut off. An offset of 24 hours still counts,
    // one of 25 does not, and a time that its offset moves before 1601 is refused.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"2005-03-12T14:05:09.007Z", "2005-03-12T14:05:09.007Z"},
        {u"2005/3/12", "2005-03-12T00:00:00.000Z"},
        {u"2005-03-12 10:00+02:00", "2005-03-12T08:00:00.000Z"},
        {u"2005-03-12T10:00:00.5-05:30", "2005-03-12T15:30:00.500Z"},
        {u"2005-03-12T10:00:00.123456789012Z+02:00", "2005-03-12T10:00:00.123Z"},
        {u"2005-03-12T10:00:00+24:00", "2005-03-11T10:00:00.000Z"},
        {u"2005-03-12T10:00:00+25:00", "invalid"},
        {u"1601-01-01T00:00:00+01:00", "invalid"},
        {u"2005-02-30", "invalid"},
        {u"", "invalid"},
    };
    for (const auto& [text, expected] : cases) {
        GpxTime time;
        EXPECT_EQ(time.FromText(text) ? Utf16ToUtf8(time.ToText().view()) : "invalid", expected);
    }
}

TEST(GeoCoordinate, TakesTheLeadingNumberWithinItsRange) {
    EXPECT_EQ(hlvCRuzLatitude(u" +45.5abc").GetValue(), 45.5);
    // Text without a number gives 0 and does not throw; a number out of range does, and -1.81e2 is
    // read with its exponent as -181.
    EXPECT_EQ(hlvCRuzLatitude(u"abc").GetValue(), 0);
    EXPECT_EQ(hlvCRuzLongitude(u"-180").GetValue(), -180);
    EXPECT_THROW(hlvCRuzLatitude(u"90.001"), hlvCOdbException);
    EXPECT_THROW(hlvCRuzLongitude(u"-1.81e2"), hlvCOdbException);
}

TEST(MultimediaTable, TheFirstEntryOfExactlyThatKindWins) {
    MultimediaTable table;
    table.AddEntry({u"a", u"\\a", u".jpg", u"jpg"});
    table.AddEntry({u"b", u"\\b", u".JPG", u"JPG"});
    table.AddEntry({u"c", u"\\c", u".jpeg", u"JPG"});
    // Kinds are compared with their case: jpg is passed over, and of the two JPG entries the
    // earlier one answers.
    EXPECT_TRUE(table.FindFolder(u"JPG", true) == u"\\b");
    EXPECT_FALSE(table.FindExtension(u"Jpg"));
}

}  // namespace
}  // namespace kest::tracklane
