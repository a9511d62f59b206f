// What a client may expect of every back end.

#include <gmock/gmock.h>

#include <optional>

#include "platform/base/text_encoding.h"
#include "storage/places.h"
#include "support/handheld/simulated_handheld.h"
#include "support/hex.h"
#include "support/settable_clock.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

using namespace storebridge;
using testing::ElementsAre;

enum class BackEnd { Local, Handheld };

// Runs every test on a local volume and on one in a simulated handheld. The constructor leaves a
// mounted volume with the table Places and a cursor in the order of insertion. Tests reopen the
// cursor to get another sort order, and remount the volume to see what was really stored.
class BackEndTest : public testing::TestWithParam<BackEnd> {
protected:
    BackEndTest() {
        if (GetParam() == BackEnd::Handheld) {
            handheld.emplace();
            // EXPECT rather than ASSERT, because googletest's fatal assertions cannot be used in a
            // constructor.
            EXPECT_TRUE(UdaConnect(nullptr, "USBMUD", &context));
        }
        Remount();
        table = volume->Create(Places());
        cursor = volume->Open(u"Places");
    }

    // The volume was opened through the connection, so it goes first. For the local back end the
    // context is still null here.
    ~BackEndTest() override {
        volume.reset();
        UdaDisconnect(context);
    }

    // Opens the same file again, creating it the first time. A cursor from the earlier mount must
    // be opened anew afterwards.
    void Remount() {
        volume.reset();
        volume.emplace(handheld ? "\\Temp\\places.sdf" : folder / "places.sdf", kOpenAlways,
                       context);
    }

    /// Puts a file where the back end can read it, and returns the name to load it by.
    std::u16string PlaceFile(const char* name, std::string_view text) {
        if (!handheld) return HostNameToUtf16(folder.Write(name, text).native());
        WriteFile(handheld->Root() / name, AsBytes(text));
        return u"REMOTE:\\" + Utf8ToUtf16(name);
    }

    SettableClock clock;
    TempFolder folder;
    // Set for the handheld back end alone; Remount and PlaceFile choose their paths by its
    // presence.
    std::optional<SimulatedHandheld> handheld;
    hlvCUdaContext* context = nullptr;
    std::optional<TestVolume> volume;
    CEOID table = 0;
    TestCursor cursor;
};

TEST_P(BackEndTest, KeepsPartialWritesAcrossMounts) {
    const Bytes photo = Hex("00 FF FE 05 06");
    const CEOID kept = cursor.Add({TextValue(1, u"Säntis"), LongValue(2, 1), BlobValue(3, photo)});
    const CEOID deleted = AddPlace(cursor, u"Gone", 2);
    // An update touches just the properties it names: the height goes, while name and photo must
    // survive.
    EXPECT_EQ(cursor.Update(kept, {NoValue(2)}), kept);
    EXPECT_TRUE(UdaDeleteRecord(cursor.handle, deleted));
    EXPECT_TRUE(UdaFlush(volume->Id()));
    // Copied before Remount replaces the volume it is read from.
    const CEGUID guid = *volume->Id();

    Remount();
    EXPECT_EQ(*volume->Id(), guid);
    EXPECT_THAT(volume->TableNames(), ElementsAre(u"Places"));
    cursor = volume->Open(u"Places", ByName());
    const Row row = cursor.Read();
    ASSERT_EQ(row.oid, kept);
    EXPECT_EQ(row.Text(1), u"Säntis");
    EXPECT_EQ(row[2].flags, kPropNotFound);
    EXPECT_EQ(row.Blob(3), photo);
    // No test data was given for property 4, yet it holds 16 bytes that are not all zero: the back
    // end fills it in.
    EXPECT_THAT(row.Blob(4), testing::AllOf(testing::SizeIs(16), testing::Ne(Bytes(16))));
    EXPECT_THAT(cursor.Scan(), ElementsAre(kept));
}

TEST_P(BackEndTest, SeeksByPosition) {
    const CEOID high = AddPlace(cursor, u"b", 256), low = AddPlace(cursor, u"c", -5);
    const CEOID equal = AddPlace(cursor, u"A", 256), none = cursor.Add({TextValue(1, u"d")});
    EXPECT_THAT(cursor.Scan(), ElementsAre(high, low, equal, none));
    EXPECT_THAT(volume->Open(u"Places", ByName()).Scan(), ElementsAre(equal, high, low, none));
    // Height falls first, then name: b and A share 256, so b leads. The record without a height
    // comes last.
    EXPECT_THAT(volume->Open(u"Places", ByHeightAndNameDown()).Scan(),
                ElementsAre(high, equal, low, none));

    cursor = volume->Open(u"Places", ByHeight());
    // A missing height sorts before -5, and the two records at 256 keep the order in which they
    // were added. Comparing the heights as unsigned numbers would put -5 last.
    EXPECT_THAT(cursor.Scan(), ElementsAre(none, low, high, equal));
    EXPECT_EQ(cursor.Seek(kSeekBeginning, 2), high);
    EXPECT_EQ(cursor.Seek(kSeekEnd), equal);
    // Two back from index 3 is index 1.
    EXPECT_EQ(cursor.Seek(kSeekCurrent, -2), low);
    uint32_t index = 0;
    EXPECT_EQ(UdaSeekDatabase(cursor.handle, kSeekOid, high, 0, &index), high);
    EXPECT_EQ(index, 2u);
    // The cursor is at index 2 of 0 to 3, so two further is past the end.
    EXPECT_FAILS_WITH(cursor.Seek(kSeekCurrent, 2), kErrorSeek);
    EXPECT_FAILS_WITH(cursor.Seek(kSeekBeginning, 4), kErrorSeek);
    // The table's identifier is a real one, but not that of a record in it.
    EXPECT_FAILS_WITH(cursor.Seek(kSeekOid, table), kErrorSeek);
}

TEST_P(BackEndTest, SeeksByValue) {
    const CEOID ab = AddPlace(cursor, u"ab", 10), abc = AddPlace(cursor, u"ABC", 20);
    const CEOID abd = AddPlace(cursor, u"abd", 20), b = AddPlace(cursor, u"b", 30);

    cursor = volume->Open(u"Places", ByHeight());
    // Downward searches give the last record that fits, upward ones the first: 20 is shared by abc
    // and abd, so SmallerOrEqual finds abd and FirstEqual finds abc. The key 19.5 must not be
    // rounded to the stored integers' type, or it would find abd instead of ab. An expected 0
    // means nothing is found.
    const std::tuple<uint32_t, double, CEOID> cases[] = {
        {kSeekValueSmaller, 20, ab},         {kSeekValueSmaller, 10, 0},
        {kSeekValueSmallerOrEqual, 20, abd}, {kSeekValueSmallerOrEqual, 19.5, ab},
        {kSeekValueGreater, 20, b},          {kSeekValueGreater, 30, 0},
        {kSeekValueGreaterOrEqual, 11, abc}, {kSeekValueFirstEqual, 25, 0},
        {kSeekValueFirstEqual, 20, abc}};
    for (const auto& [type, key, expected] : cases)
        EXPECT_EQ(cursor.Find(type, {DoubleValue(2, key)}), expected) << type << " " << key;
    // Continues from the last case above, which left the cursor on abc, so that case has to stay
    // last.
    EXPECT_EQ(cursor.Seek(kSeekValueNextEqual), abd);
    EXPECT_FAILS_WITH(cursor.Seek(kSeekValueNextEqual), kErrorSeek);

    cursor = volume->Open(u"Places", ByName());
    EXPECT_EQ(cursor.Find(kSeekPrefix | kSeekValueFirstEqual, {TextValue(1, u"Ab")}), ab);
    EXPECT_EQ(cursor.Seek(kSeekValueNextEqual), abc);
    EXPECT_EQ(cursor.Seek(kSeekValueNextEqual), abd);
    EXPECT_FAILS_WITH(cursor.Seek(kSeekValueNextEqual), kErrorSeek);
    // Without the prefix flag the whole name has to match.
    EXPECT_FAILS_WITH(cursor.Find(kSeekValueFirstEqual, {TextValue(1, u"a")}), kErrorSeek);

    cursor = volume->Open(u"Places", ByHeightAndNameDown());
    // A key may cover just the first column. Names fall within a height, so abd comes before abc.
    EXPECT_EQ(cursor.Find(kSeekValueFirstEqual, {LongValue(2, 20)}), abd);
    EXPECT_EQ(cursor.Find(kSeekValueFirstEqual, {LongValue(2, 20), TextValue(1, u"abc")}), abc);
    // A key has at least one of the order's columns, and no more than it has.
    EXPECT_FAILS_WITH(cursor.Find(kSeekValueFirstEqual, {}), kErrorInvalidParameter);
    EXPECT_FAILS_WITH(cursor.Find(kSeekValueFirstEqual,
                                  {LongValue(2, 20), TextValue(1, u"abc"), LongValue(2, 20)}),
                      kErrorInvalidParameter);
}

TEST_P(BackEndTest, RefusesDuplicatesButNotEmptyKeys) {
    const CEOID peak = AddPlace(cursor, u"Peak", 1), other = AddPlace(cursor, u"Other", 2);
    EXPECT_FAILS_WITH(AddPlace(cursor, u"PEAK", 3), kErrorAlreadyExists);
    EXPECT_FAILS_WITH(cursor.Update(other, {TextValue(1, u"peak")}), kErrorAlreadyExists);
    // A record does not collide with itself when only the case of its name changes.
    EXPECT_EQ(cursor.Update(peak, {TextValue(1, u"PEAK")}), peak);

    // Records without a name are exempt from the uniqueness rule, and they sort before all names.
    const CEOID first = cursor.Add({LongValue(2, 4)}), second = cursor.Add({LongValue(2, 5)});
    cursor = volume->Open(u"Places", ByName());
    EXPECT_THAT(cursor.Scan(), ElementsAre(first, second, other, peak));
    EXPECT_EQ(cursor.Find(kSeekValueFirstEqual, {NoValue(1)}), first);
}

TEST_P(BackEndTest, RollbackKeepsNewTablesAndUsedIdentifiers) {
    const CEOID kept = AddPlace(cursor, u"Kept", 1);
    ASSERT_TRUE(UdaBeginTransaction(volume->Session(), 1));
    cursor.Update(kept, {TextValue(1, u"Renamed")});
    // Made inside the transaction, yet the table survives the rollback; its record does not.
    volume->Create(Places(u"Later"));
    const CEOID undone = AddPlace(volume->Open(u"Later"), u"Undone", 2);
    ASSERT_TRUE(UdaEndTransaction(volume->Session(), kRollback));

    Remount();
    EXPECT_EQ(volume->Open(u"Places", ByName()).Read().Text(1), u"Kept");
    cursor = volume->Open(u"Later", ByName());
    EXPECT_THAT(cursor.Scan(), testing::IsEmpty());
    // The undone record's identifier is not given out again.
    EXPECT_GT(AddPlace(cursor, u"Undone", 2), undone);
}

TEST_P(BackEndTest, ReadsChosenPropertiesIntoBuffersThatFit) {
    const CEOID first = AddPlace(cursor, u"abc", 7);
    AddPlace(cursor, u"next", 8);
    cursor = volume->Open(u"Places", {}, kOpenAutoIncrement);
    const CEPROPID ids[] = {kHeight, kName};
    uint16_t count = 2;
    // Room for two values and the text: "abc" with its terminator takes 4 characters of 2 bytes,
    // which is 8.
    Row row{0, Bytes(2 * sizeof(CEPROPVAL) + 8)};
    uint8_t* buffer = row.buffer.data();
    auto size = static_cast<uint32_t>(row.buffer.size() - 1);
    const auto read = [&](uint32_t flags) {
        return UdaReadRecord(cursor.handle, flags, &count, ids, &buffer, &size, nullptr);
    };
    // One byte short: the call reports the size it needs and does not advance the cursor, so the
    // next read still gets the first record.
    EXPECT_FAILS_WITH(read(0), kErrorInsufficientBuffer);
    ASSERT_EQ(size, row.buffer.size());
    ASSERT_EQ(read(0), first);
    // Values come in the order of ids, and Row counts from 1, so the height is row[1].
    EXPECT_EQ(row[1].value.i32, 7);
    EXPECT_EQ(row.Text(2), u"abc");

    // The text "next" needs 10 bytes where 8 are free, so the call allocates a new buffer, which
    // the caller must release with std::free.
    ASSERT_TRUE(read(kReadAllowRealloc));
    ASSERT_NE(buffer, row.buffer.data());
    EXPECT_EQ(ViewOrEmpty(reinterpret_cast<CEPROPVAL*>(buffer)[1].value.text), u"next");
    EXPECT_FAILS_WITH(read(0), kErrorSeek);
    std::free(buffer);
}

TEST_P(BackEndTest, DescribesItsTables) {
    AddPlace(cursor, u"One", 1);
    BY_HANDLE_DB_INFORMATION info{2};
    ASSERT_TRUE(UdaGetDbInformation(cursor.handle, &info));
    EXPECT_EQ(info.volume, *volume->Id());
    EXPECT_EQ(info.oid, table);
    EXPECT_EQ(info.database.recordCount, 1u);
    EXPECT_EQ(info.database.sortOrders[2], ByHeightAndNameDown());

    uint16_t count = 0;
    ASSERT_TRUE(UdaGetDatabaseProps(cursor.handle, &count, nullptr, nullptr));
    EXPECT_EQ(count, 4);
    char16_t roomy[8] = u"xxxxxxx", tight[2] = u"x";
    CEPROPSPEC specs[] = {{.name = roomy, .nameLength = 8}, {.name = tight, .nameLength = 2}};
    count = 2;
    ASSERT_TRUE(UdaGetDatabaseProps(cursor.handle, &count, nullptr, specs));
    EXPECT_EQ(std::tie(specs[0].propId, specs[0].flags), std::make_tuple(kName, 2u));
    EXPECT_EQ(FieldText(roomy), u"c1");
    // The name is cut to leave space for the terminator.
    EXPECT_EQ(FieldText(tight), u"c");

    // Starts at 9 so that the 0 below proves the call wrote it.
    uint32_t caps = 9;
    EXPECT_TRUE(UdaGetProviderCaps(cursor.handle, &caps));
    EXPECT_EQ(caps, 0u);
    EXPECT_FALSE(UdaRemoveChildren(volume->Session(), 0, u"Places", 1));
}

TEST_P(BackEndTest, StreamsChangeTheRecordOnlyWhenSaved) {
    // A stream opens on the cursor's current record, hence the seek.
    cursor.Seek(kSeekOid, cursor.Add({BlobValue(3, Hex("01 02 03 04"))}));
    const CeHandle stream = UdaOpenStream(cursor.handle, kPhoto, kAccessRead | kAccessWrite);
    uint32_t done = 0;
    EXPECT_TRUE(UdaStreamSeek(stream, -1, kStreamSeekEnd, &done));
    EXPECT_EQ(done, 3u);
    EXPECT_TRUE(UdaStreamWrite(stream, Hex("AA BB CC").data(), 3, &done));
    // Writing at offset 3 made 01 02 03 AA BB CC; this drops the CC.
    EXPECT_TRUE(UdaStreamSetSize(stream, 5));
    EXPECT_EQ(cursor.Read().Blob(3), Hex("01 02 03 04"));
    EXPECT_TRUE(UdaStreamSaveChanges(stream));
    EXPECT_EQ(cursor.Read().Blob(3), Hex("01 02 03 AA BB"));

    Bytes bytes(4);
    EXPECT_TRUE(UdaStreamSeek(stream, 2, kStreamSeekSet, nullptr));
    EXPECT_TRUE(UdaStreamRead(stream, bytes.data(), 4, &done));
    // From offset 2 three bytes are left, so the fourth keeps its zero. Reading at the end
    // succeeds with 0 bytes.
    EXPECT_EQ(std::tie(done, bytes), std::make_tuple(3u, Hex("03 AA BB 00")));
    EXPECT_TRUE(UdaStreamRead(stream, bytes.data(), 4, &done));
    EXPECT_EQ(done, 0u);
    // Nothing lies before the start, and nothing is made larger than a stream may grow.
    EXPECT_FAILS_WITH(UdaStreamSeek(stream, -1, kStreamSeekSet, nullptr), kErrorInvalidParameter);
    EXPECT_FAILS_WITH(UdaStreamSetSize(stream, 500'000'001), kErrorFileTooLarge);
    EXPECT_TRUE(UdaCloseHandle(stream));
    EXPECT_FAILS_WITH(UdaStreamSaveChanges(stream), kErrorInvalidHandle);
}

TEST_P(BackEndTest, ExtractsWholeRowsAndLosesNone) {
    const Bytes large(5000, 7);
    const CEOID first = cursor.Add({TextValue(1, u"abc"), LongValue(2, -2)});
    cursor.Add({BlobValue(3, large)});
    cursor.Add({LongValue(2, 3)});
    // The table has no properties 0 and 99; they add nothing to the rows.
    const int32_t fields[] = {2, 0, 99, 1, 3};
    const auto open = [&](UDA_EXTRACT_FORMAT format, int32_t count) {
        return UdaCreateExtractor(volume->Session(), volume->Id(), table, fields, count, format);
    };
    CeHandle extractor = open(UDA_EXTRACT_FORMAT::PackedRows, 5);
    Bytes buffer(6000);
    int32_t rows = -1;
    const auto fetch = [&](int32_t size) {
        const UDA_EXTRACT_RESULT result = UdaExtractorFetch(extractor, buffer.data(), size, &rows);
        return std::pair(result, rows);
    };
    // The first row takes 20 bytes: 4 for the identifier, 4 for the height, 8 for "abc" with its
    // terminator and 4 for the length of the missing photo. With 19 it is refused, but not lost.
    EXPECT_EQ(fetch(19), std::pair(UDA_EXTRACT_RESULT::BufferTooSmall, 0));
    EXPECT_EQ(fetch(100), std::pair(UDA_EXTRACT_RESULT::More, 1));
    EXPECT_EQ(buffer[0], first);
    EXPECT_EQ(ToBytes(std::span(buffer).subspan(4, 16)),
              Hex("FEFFFFFF 610062006300 0000 00000000"));
    // The second row takes 4 + 4 + 2 + 4 + 5000 = 5014 bytes, too many for the fetch of 100. It
    // fits here together with the third row's 14.
    EXPECT_EQ(fetch(6000), std::pair(UDA_EXTRACT_RESULT::End, 2));
    // Missing height and name read as zeros, and the length 88 13 00 00 is 5000 in little-endian
    // order.
    EXPECT_EQ(ToBytes(std::span(buffer).subspan(4, 11)), Hex("00000000 0000 88130000 07"));
    EXPECT_TRUE(UdaCloseExtractor(extractor));
    EXPECT_EQ(fetch(100).first, UDA_EXTRACT_RESULT::Failed);

    extractor = open(UDA_EXTRACT_FORMAT::CountOnly, 1);
    EXPECT_EQ(fetch(0), std::pair(UDA_EXTRACT_RESULT::End, 3));
    EXPECT_TRUE(UdaCloseExtractor(extractor));
    EXPECT_THAT(open(UDA_EXTRACT_FORMAT::CountOnly, 0), testing::AnyOf(0u, kInvalidCeHandle));
}

TEST_P(BackEndTest, LoadsAFileAfterAskingForItsSize) {
    const std::u16string path = PlaceFile("layout.bin", "tables");
    uint32_t size = 0;
    EXPECT_FALSE(UdaLoadFile((path + u"x").c_str(), 0, nullptr, &size));
    EXPECT_EQ(size, 0u);
    // Without a buffer the call returns false even for a file that exists, but it sets the size.
    EXPECT_FALSE(UdaLoadFile(path.c_str(), 0, nullptr, &size));
    std::string text(size, ' ');
    EXPECT_TRUE(UdaLoadFile(path.c_str(), 0, text.data(), &size));
    EXPECT_EQ(text, "tables");
}

// Two instantiations put Local or Handheld in front of the test names, so a filter can pick one
// back end.
INSTANTIATE_TEST_SUITE_P(Local, BackEndTest, testing::Values(BackEnd::Local));
INSTANTIATE_TEST_SUITE_P(Handheld, BackEndTest, testing::Values(BackEnd::Handheld));

}  // namespace
}  // namespace kest::test
