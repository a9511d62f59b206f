/*
 * Exercises a storage plug-in that keeps a table's records outside the volume file, in one file
 * per value of the table's first property. The fixture activates the plug-in for Points, mounts a
 * volume, creates the tables and leaves a cursor open on Points. Tests write through that cursor,
 * unmount so that the files are closed, inspect or alter them, and mount again to see what the
 * plug-in makes of them. Statistics about a partition come through cursors as well, chosen by the
 * flags of the sort order. Failing disks, killed processes and damaged files then show what is
 * reported and what is recovered.
 */
#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <optional>

#include "platform/base/byte_order.h"
#include "platform/base/text_encoding.h"
#include "storage/filevault/vault_error.h"
#include "storage/places.h"
#include "support/damage.h"
#include "support/disk_watch.h"
#include "support/failing_write.h"
#include "support/hex.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

using namespace filevault;
using namespace storebridge;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// The parent of a point. Records with the same value share a partition file, whose name ends in
// the value as eight hex digits: 0x2A gives Points_0000002a.db.
constexpr CEPROPID kSegment = MakePropId(1, kPropTypeLong);
// Record n of a partition file starts at byte (n - 1) * 64, so the first point, which has number
// 11, starts at byte 640.
constexpr size_t kRecordSize = 64;
// These go into the low byte of a sort order's flags: 0xFF00 | kDistance is 0xFF04, and a cursor
// opened with it yields a statistic instead of points.
enum Selector : uint16_t { kBox = 1, kCount, kTimeMark, kDistance };

TableSchema Points(const char16_t* name = u"Points") {
    return {name,
            {kSegment, MakePropId(2, kPropTypeDouble), MakePropId(3, kPropTypeDouble)},
            {SortBy({kSegment})}};
}

// The activation call takes parallel arrays of functions and table names. Both have one element
// here, hence the addresses of the parameters.
void Activate(const char16_t* table, const char16_t* functions,
              const char16_t* library = u"\\Windows\\Filevault.dll") {
    UdaActivateStorage(library, &functions, &table, 1);
}

class FilevaultTest : public testing::Test {
protected:
    // The activation has to name the table before that table is created. Places gets no plug-in,
    // so its records stay in the volume file.
    FilevaultTest() {
        Activate(u"Points", u"bbox(2,3);distance(2,3)");
        // Makes the parents of Points refer to records of Places, by which a mount after a crash
        // recognises orphans. After an orderly unmount a parent without a place is kept, and many
        // tests here rely on that.
        UdaSetDependentDatabase(u"Points", u"Places");
        volume.emplace(path);
        volume->Create(Places());
        table = volume->Create(Points());
        points = volume->Open(u"Points");
    }

    // Unmounts before mounting, since kCreateAlways is refused on a volume still in use. Cursors
    // opened earlier are stale afterwards. If the table cannot be opened, points is left with an
    // invalid handle and nothing is thrown.
    void Mount(uint32_t mode = kOpenAlways) {
        volume.reset();
        volume.emplace(path, mode);
        points = volume->Open(u"Points");
    }

    CEOID AddPoint(int32_t segment, double latitude = 0, double longitude = 0) {
        return points.Add(
            {LongValue(1, segment), DoubleValue(2, latitude), DoubleValue(3, longitude)});
    }

    // The sort order's flags select the statistic and the seek selects the partition. The row's
    // value 1 is the parent, and the results begin at value 2.
    Row Statistic(Selector selector, int32_t segment, const char16_t* name = u"Points") {
        const TestCursor cursor = volume->Open(name, SortBy({kSegment}, 0xFF00 | selector));
        cursor.Find(kSeekValueFirstEqual, {LongValue(1, segment)});
        return cursor.Read();
    }

    TempFolder folder;
    const Path path = folder / "v";
    std::optional<TestVolume> volume;
    CEOID table = 0;
    TestCursor points;
};

TEST_F(FilevaultTest, KeepsPointsAndStatisticsInAFilePerParent) {
    // An identifier is the partition's index shifted left by 20 bits, plus the record's number.
    // Numbers below 11 belong to the file's own records, so the first point of the first parent is
    // 1 << 20 | 11.
    EXPECT_EQ(AddPoint(0x2A, 0, 0), 1u << 20 | 11);
    EXPECT_EQ(AddPoint(0x2A, 0, 1), 1u << 20 | 12);
    EXPECT_EQ(AddPoint(7, 47.5, -122.25), 2u << 20 | 11);
    AddPoint(7, 46.25, -121);
    volume.reset();

    EXPECT_THAT(folder.Names(), ElementsAre("v", "v.Points.dat", "v.Points_00000007.db",
                                            "v.Points_0000002a.db", "v.vol"));
    // Eight little-endian bytes per parent, in order of creation: the parent, then its index. 0x2A
    // came first and has index 1, 7 has index 2.
    EXPECT_EQ(ReadFile(folder / "v.Points.dat"), Hex("2A000000 01000000 07000000 02000000"));
    const Bytes file = ReadFile(folder / "v.Points_0000002a.db");
    ASSERT_EQ(file.size(), 12 * kRecordSize);
    const auto at = [&](size_t offset, size_t size) { return ToBytes({&file[offset], size}); };
    EXPECT_EQ(at(0, 6), Hex("FFFFFFFF 00 01"));
    // Two properties of 16 bytes: an id of four bytes, four more bytes, then a value of eight. The
    // first holds the parent, 0x2A, and the second the count of 2 that Statistic reads below.
    EXPECT_EQ(at(116, 32),
              Hex("03000100 00000000 2A00000000000000 03000200 00000000 0200000000000000"));
    // The filler runs from byte 276 to byte 640, exactly where record 11 begins.
    EXPECT_EQ(at(276, 364), Bytes(364, 1));
    // Record 12 starts at byte 704, and its third property lies 48 bytes in: the longitude 1.0 of
    // the second point, as a little-endian double.
    EXPECT_EQ(at(11 * kRecordSize + 48, 16), Hex("05000300 00000000 000000000000F03F"));

    Mount();
    EXPECT_EQ(Statistic(kCount, 0x2A)[2].value.i32, 2);
    // The single leg runs one degree along the equator, from longitude 0 to 1.
    EXPECT_NEAR(Statistic(kDistance, 0x2A)[2].value.real, 111321.376, 0.001);
    EXPECT_NEAR(Statistic(kDistance, 7)[2].value.real, 168492.3369, 0.001);  // From GeographicLib.
    const Row box = Statistic(kBox, 7);
    // The box gives the lower corner first, then the upper one, each as latitude and longitude.
    // Both corners mix values from the two points.
    EXPECT_THAT(
        std::vector({box[2].value.real, box[3].value.real, box[4].value.real, box[5].value.real}),
        ElementsAre(46.25, -122.25, 47.5, -121));

    EXPECT_TRUE(UdaRemoveChildren(volume->Session(), 0, u"Points", 0x2A));
    EXPECT_THAT(folder.Names(), Not(Contains("v.Points_0000002a.db")));
    // Parent 9 takes over index 1 of the removed partition, so an identifier may come to stand for
    // another record once its partition is gone.
    EXPECT_EQ(AddPoint(9), 1u << 20 | 11) << "the index is free again";
}

// Mends legs between nearly opposite points, which the iteration cut off after twenty rounds
// measured up to 100 km short. An exact solution gives 19,972,071.8511 m for each of these.
TEST_F(FilevaultTest, ALegToTheFarSideOfTheWorldIsMeasuredInFull) {
    // Going there and back gives two legs of equal length, so an error in one leg counts twice in
    // the sum.
    AddPoint(3, 30, 0);
    AddPoint(3, -29.8, 179.6);
    AddPoint(3, 30, 0);
    EXPECT_NEAR(Statistic(kDistance, 3)[2].value.real, 2 * 19'972'071.8511, 0.001);
}

TEST_F(FilevaultTest, ScansSkipWhatIsDeletedInEitherDirection) {
    std::vector<CEOID> ids;
    for (int i = 0; i < 120; ++i) ids.push_back(AddPoint(1, i));
    const CEOID lonely = AddPoint(2), last = AddPoint(3);
    // Covers a gap at the start, one in the middle, and a partition left without records. Of the
    // 122 points 118 remain.
    for (const CEOID id : {ids[0], ids[1], ids[60], lonely}) UdaDeleteRecord(points.handle, id);

    EXPECT_THAT(points.Scan(), testing::AllOf(testing::SizeIs(118), Contains(last)));
    // The scan ended on the last record. One step back has to cross the emptied partition of
    // parent 2 to reach the end of parent 1.
    EXPECT_EQ(points.Seek(kSeekCurrent, -1), ids[119]);
    EXPECT_FAILS_WITH(points.Seek(kSeekValueNextEqual), kErrorSeek);
    EXPECT_FAILS_WITH(points.Seek(kSeekOid, ids[60]), kErrorSeek);
    EXPECT_EQ(points.Seek(kSeekOid, ids[61]), ids[61]);
    EXPECT_EQ(points.Seek(kSeekCurrent, -1), ids[59]);

    const TestCursor other = volume->Open(u"Points");
    EXPECT_EQ(other.Find(kSeekValueFirstEqual, {LongValue(1, 3)}), last);
    // The other cursor's Find must not have moved this one, which still stands on ids[59], whose
    // latitude is 59.
    EXPECT_EQ(points.Read()[2].value.real, 59);
    // Deleting leaves the statistics as they were: three of the 120 points are gone and the count
    // is still 120.
    EXPECT_EQ(Statistic(kCount, 1)[2].value.i32, 120);
    // A kind of seek that the vault does not offer finds no record, and is no failure.
    for (const uint32_t kind : {kSeekEnd, kSeekValueGreater}) {
        // Puts an error in place beforehand, so that the check below passes only if Seek itself
        // resets it.
        SetLastError(kErrorSeek);
        EXPECT_EQ(points.Seek(kind), 0u) << kind;
        EXPECT_EQ(GetLastError(), kErrorSuccess) << kind;
    }

    // Field 0 asks for the record's identifier, which is why the first bytes of the buffer can be
    // compared with ids[2], the first record not deleted.
    const int32_t fields[] = {0};
    const CeHandle extractor = UdaCreateExtractor(volume->Session(), volume->Id(), table, fields, 1,
                                                  UDA_EXTRACT_FORMAT::PackedRows);
    Bytes buffer(1000);
    int32_t rows = 0;
    EXPECT_EQ(UdaExtractorFetch(extractor, buffer.data(), 1000, &rows), UDA_EXTRACT_RESULT::End);
    EXPECT_EQ(rows, 118);
    EXPECT_EQ(LoadLittle<CEOID>(buffer.data()), ids[2]);
    UdaCloseExtractor(extractor);
}

TEST_F(FilevaultTest, WritesOnlyWhatFitsItsSlots) {
    AddPoint(1, 5, 6);
    // This record leaves out property 2. The cursor is set on it for the reads that follow.
    points.Seek(kSeekOid, points.Add({LongValue(1, 1), DoubleValue(3, 7)}));
    uint16_t count = 0;
    uint8_t* block = nullptr;
    uint32_t size = 0;
    ASSERT_TRUE(UdaReadRecord(points.handle, 0, &count, nullptr, &block, &size, nullptr));
    // The block lists the table's properties in order, so entry 1 is property 2. It is present but
    // flagged as not found, because the record was added without it.
    EXPECT_EQ(reinterpret_cast<CEPROPVAL*>(block)[1].flags, kPropNotFound);
    // The first read allocated the block and set size to what it needs. One byte less must be
    // refused, and block stays valid for the calls below.
    --size;
    EXPECT_FAILS_WITH(UdaReadRecord(points.handle, 0, &count, nullptr, &block, &size, nullptr),
                      kErrorInsufficientBuffer);
    // Only the address that the read returned can be freed. The refused call must leave the block
    // intact, or the next line would fail.
    EXPECT_FALSE(UdaFreeRecordMemory(block + 16));
    EXPECT_TRUE(UdaFreeRecordMemory(block));

    // A text in a column of doubles, a property the table lacks, and property number 0.
    for (const CEPROPVAL& bad : {TextValue(2, u"x"), LongValue(4, 1), LongValue(0, 1)})
        EXPECT_FAILS_WITH(points.Add({LongValue(1, 1), bad}), kVaultInvalidArgument);
    // Zero is no valid parent. In the updates below, partition 5 does not exist, while partition 1
    // does but its record 3 is one of the file's own and no point.
    EXPECT_FAILS_WITH(AddPoint(0), kVaultInvalidArgument);
    EXPECT_FAILS_WITH(points.Update(5 << 20 | 11, {LongValue(1, 1)}), kVaultBadData);
    EXPECT_FAILS_WITH(points.Update(1 << 20 | 3, {LongValue(1, 1)}), kVaultFileError);
    EXPECT_FAILS_WITH(UdaDeleteRecord(points.handle, 1 << 20 | 1), kVaultFileError);
}

TEST_F(FilevaultTest, ColumnFunctionsFollowTheirText) {
    const std::tuple<const char16_t*, const char16_t*, bool, bool> cases[] = {
        // table, functions, takes a record, has a box
        {u"Spaced", u" BBox ( 2 ,\t3 ) ; other() ; broken(", true, true},
        {u"NoBox", u"distance(2,3)", true, false},
        {u"OneColumn", u"bbox(2)", false, false},
        {u"HighColumn", u"bbox(2,7)", true, false},
        {u"FiveColumns", u"bbox(1,2,3,4,1)", true, false},
        {u"MissingColumn", u"bbox(0,4)", true, true}};
    for (const auto& [name, functions, takesRecord, hasBox] : cases) {
        SCOPED_TRACE(Utf16ToUtf8(name));
        ASSERT_TRUE(UdaActivateStorageEx(nullptr, u"Filevault.dll", &functions, &name, 1));
        volume->Create(Points(name));
        points = volume->Open(name);
        EXPECT_EQ(AddPoint(1, 2, 3) != 0, takesRecord);
        EXPECT_EQ(Statistic(kBox, 1, name).oid != 0, hasBox);
    }
}

TEST_F(FilevaultTest, StreamsCopyAPartitionWithItsTime) {
    for (int i = 0; i < 3; ++i) AddPoint(1, 0, i);
    AddPoint(2, 50, 50);
    Bytes bytes(1000);
    uint32_t count = 0;
    const CeHandle source = UdaOpenStream(points.handle, 1, kAccessRead);
    // A stream begins with the partition's time in eight bytes, and a read with less room than
    // that is refused. It takes nothing from the stream, as the full read afterwards shows.
    EXPECT_FAILS_WITH(UdaStreamRead(source, bytes.data(), 7, &count), kVaultReadTooShort);
    ASSERT_TRUE(UdaStreamRead(source, bytes.data(), 1000, &count));
    ASSERT_EQ(count, 8 + 3 * kRecordSize);
    EXPECT_FAILS_WITH(UdaStreamSetSize(source, 0), kErrorCallNotImplemented);
    EXPECT_TRUE(UdaCloseHandle(source));

    StoreLittle<uint64_t>(bytes.data(), 1234);
    const CeHandle target = UdaOpenStream(points.handle, 2, kAccessWrite);
    // From the opening for writing until the handle is closed, the partition's statistics cannot
    // be read.
    EXPECT_FAILS_WITH(Statistic(kBox, 2).oid, kVaultBadData);
    // Pieces of 7 bytes split both the time and the records between calls. 24 of them make 168
    // bytes: the time and two and a half records. The half record is dropped at the close, which
    // leaves a count of 2.
    for (size_t sent = 0; sent < 8 + 2.5 * kRecordSize; sent += 7)
        ASSERT_TRUE(UdaStreamWrite(target, &bytes[sent], 7, &count));
    EXPECT_TRUE(UdaCloseHandle(target));
    EXPECT_EQ(Statistic(kCount, 2)[2].value.i32, 2);
    EXPECT_EQ(Statistic(kTimeMark, 2)[2].value.time.Ticks(), 1234u);
    points.Find(kSeekValueFirstEqual, {LongValue(1, 2)});
    // The records were copied from parent 1, yet they read back with the parent of the partition
    // they were written to.
    EXPECT_EQ(points.Read()[1].value.i32, 2);
}

TEST_F(FilevaultTest, RecoversAfterAKillAndRemovesOrphans) {
    const auto parent = static_cast<int32_t>(AddPlace(volume->Open(u"Places"), u"Kept", 0));
    const Path kept = folder / StringPrintf("v.Points_%08x.db", parent);
    // Unmounted here so that the child process can mount the volume itself.
    volume.reset();
    const auto writeAndDie = [&] {
        Mount();
        AddPoint(parent, 0, 0);
        AddPoint(parent, 0, 1);
        // The place is never committed, but its point goes straight to a partition file. The kill
        // therefore leaves a file whose parent does not exist.
        UdaBeginTransaction(volume->Session(), 1);
        AddPoint(static_cast<int32_t>(AddPlace(volume->Open(u"Places"), u"Lost", 0)));
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(writeAndDie(), testing::KilledBySignal(SIGKILL), "");
    // This file remains after the kill. It is gone again after the orderly unmount at the end of
    // the test.
    ASSERT_THAT(folder.Names(), Contains("v.Points.r"));
    // Imitates a record cut off while it was written: 20 bytes beyond the 12 whole records. The
    // mount has to trim them and keep both points.
    std::filesystem::resize_file(kept, 12 * kRecordSize + 20);

    Mount();
    EXPECT_EQ(std::filesystem::file_size(kept), 12 * kRecordSize);
    EXPECT_EQ(Statistic(kCount, parent)[2].value.i32, 2);
    EXPECT_NEAR(Statistic(kDistance, parent)[2].value.real, 111321.376, 0.001);
    volume.reset();
    EXPECT_THAT(folder.Names(), ElementsAre("v", "v.Points.dat", kept.filename(), "v.vol"));
}

TEST_F(FilevaultTest, DropsACatalogueEntryOnlyWhenItsFileIsMissing) {
    const CEOID first = AddPoint(1), second = AddPoint(2);
    volume.reset();
    const Path file = folder / "v.Points_00000001.db";
    std::filesystem::rename(file, folder / "aside");
    // A link to itself exists but cannot be opened, so the failure differs from that of a missing
    // file. The entry must outlive it, because the records are still there under another name.
    std::filesystem::create_symlink(file, file);
    Mount();
    EXPECT_EQ(points.handle, kInvalidCeHandle);

    // Renaming replaces the link itself, and both points return with their old identifiers.
    std::filesystem::rename(folder / "aside", file);
    Mount();
    EXPECT_THAT(points.Scan(), ElementsAre(first, second));
    volume.reset();
    std::filesystem::remove(file);
    Mount();
    EXPECT_THAT(points.Scan(), ElementsAre(second));
}

TEST_F(FilevaultTest, EnumeratesDeletesAndDiscardsTables) {
    AddPoint(1);
    const CeHandle one = UdaFindFirstDatabase(volume->Id(), 0);
    UdaFindNextDatabase(one, nullptr);
    EXPECT_THAT(volume->TableNames(), ElementsAre(u"Places", u"Points"));
    EXPECT_EQ(UdaFindNextDatabase(one, nullptr), table) << "each enumeration has its own place";
    UdaCloseHandle(one);

    const TestCursor second = volume->Open(u"Points");
    // Closing other handles to the table must leave the second cursor working. As long as that one
    // is open, the table cannot be deleted.
    UdaCloseHandle(points.handle);
    UdaCloseHandle(volume->Open(u"Points").handle);
    EXPECT_EQ(second.Scan().size(), 1u);
    EXPECT_FAILS_WITH(UdaDeleteDatabase(volume->Id(), table), kErrorSharingViolation);

    volume.emplace(path);
    EXPECT_TRUE(UdaDeleteDatabase(volume->Id(), table));
    volume.reset();
    EXPECT_THAT(folder.Names(), ElementsAre("v", "v.vol"));

    volume.emplace(path);
    volume->Create(Points());
    Mount();
    AddPoint(1);
    Mount(kCreateAlways);
    EXPECT_THAT(folder.Names(), Not(Contains(testing::HasSubstr("Points"))));
}

TEST_F(FilevaultTest, ReadsAndKeepsAVersionZeroList) {
    volume.reset();
    // A list without a leading mark: one table, then the entry's length 0x33C, which is 828 bytes.
    // That is 796 of table information, 8 for two numbers, and 24 for the only property and its
    // name.
    Bytes list = Hex("01000000 3C030000 0200 0100 07000000 5000 6F00 6900 6E00 7400 7300");
    list.resize(8 + 284);
    for (const uint8_t byte : Hex("0200 0100 0000 0000 03000100")) list.push_back(byte);
    list.resize(8 + 796);
    for (const uint8_t byte :
         Hex("01000000 18000000 01000000 03000100 00000000 14000000 01000000 6B000000"))
        list.push_back(byte);
    WriteFile(folder / "v.vol", list);

    Mount();
    EXPECT_TRUE(points.Add({LongValue(1, 5)}));
    volume.reset();
    // Partitions of such a list carry no volume name in front, so the file is Points_00000005.db
    // and not v.Points_00000005.db.
    EXPECT_THAT(folder.Names(), Contains("Points_00000005.db"));
    EXPECT_EQ(ReadFile(folder / "v.vol"), list);
}

TEST_F(FilevaultTest, RefusesNamesThatLeaveTheFolder) {
    const char16_t* name = u"../Points";
    UdaActivateStorageEx(nullptr, u"Filevault.dll", nullptr, &name, 1);
    EXPECT_FAILS_WITH(volume->Create(Points(name)), kVaultInvalidArgument);
    EXPECT_THAT(volume->TableNames(), ElementsAre(u"Places", u"Points"));
}

TEST_F(FilevaultTest, AFullDiskIsReportedAndRecoveredFrom) {
    const auto parent = static_cast<int32_t>(AddPlace(volume->Open(u"Places"), u"Kept", 0));
    AddPoint(parent);
    {
        // Covers a write to an existing partition, one that needs a new partition, and the
        // unmount. The block ends before Mount, which needs a working disk to recover.
        const FailingWrite full;
        EXPECT_FAILS_WITH(AddPoint(parent), kVaultFileError);
        EXPECT_FAILS_WITH(AddPoint(parent + 1), kVaultFileError);
        EXPECT_FAILS_WITH(UdaUnmount(volume->Id()), kVaultFileError);
    }
    Mount();
    EXPECT_EQ(points.Scan().size(), 1u);
    EXPECT_EQ(Statistic(kCount, parent)[2].value.i32, 1);
}

// An unmount must not report success when the disk could not make the last records last. A table
// whose session closes before it syncs then, and the unmount has to tell of that sync too, which
// failed unseen when the disk recovered in between.
TEST_F(FilevaultTest, EveryWriteOrSyncThatFailsAtUnmountIsReported) {
    const auto parent = static_cast<int32_t>(AddPlace(volume->Open(u"Places"), u"Kept", 0));
    for (const bool sessionFirst : {false, true}) {
        SCOPED_TRACE(sessionFirst ? "the session closes first" : "the unmount closes the session");
        // Each round lets one more write or sync through before the disk fails. The loop ends with
        // the first round that meets no failure, so every point of failure has then been tried.
        for (int n = 1;; ++n) {
            SCOPED_TRACE("failing from write or sync " + std::to_string(n));
            Mount();
            AddPoint(parent);
            std::optional<FailingWrite> failing(std::in_place, n, EIO);
            // Closing the last handle first leaves the table's sync to the session or the unmount.
            ASSERT_TRUE(UdaCloseHandle(std::exchange(points.handle, kInvalidCeHandle)));
            bool failed = false;
            if (sessionFirst) {
                UdaCloseHandle(volume->Session());
                failed = failing->HasFailed();
                // The disk works again before the unmount, which therefore has to remember the
                // failure from closing the session.
                failing.reset();
            }
            const bool unmounted = UdaUnmount(volume->Id());
            if (failing) failed = failing->HasFailed();
            EXPECT_EQ(unmounted, !failed);
            if (!failed) break;
            ASSERT_LT(n, 50) << "the unmount never gets through";
        }
    }
}

// Mends an unmount that reported success although the disk had refused to sync the records.
TEST_F(FilevaultTest, AnUnmountReportsRecordsOnlyOnceTheDiskHasThem) {
    const auto parent = static_cast<int32_t>(AddPlace(volume->Open(u"Places"), u"Kept", 0));
    volume.reset();
    // The watch starts before the mount so that it sees the files from their opening on.
    DiskWatch disk;
    Mount();
    AddPoint(parent);
    ASSERT_TRUE(UdaUnmount(volume->Id()));
    char name[32];
    std::snprintf(name, sizeof name, "v.Points_%08x.db", static_cast<uint32_t>(parent));
    EXPECT_TRUE(disk.WouldSurvivePowerCut(folder / name));

    Mount();
    AddPoint(parent);
    disk.FailSyncsAt(folder / name);
    EXPECT_FAILS_WITH(UdaUnmount(volume->Id()), kVaultFileError);
    // Shows that the unmount did attempt a sync of this file, and that its failure was not due to
    // something else.
    EXPECT_GT(disk.FailedSyncs(), 0);
}

TEST_F(FilevaultTest, AFailedPluginMountIsUndone) {
    // A copy, since the identifier is needed after the volume object is gone.
    const CEGUID guid = *volume->Id();
    volume.reset();
    folder.Write("v.vol", "not a list of tables");
    CEGUID ignored;
    EXPECT_FAILS_WITH(
        UdaMount(&ignored, HostNameToUtf16(path.native()).c_str(), nullptr, kOpenAlways),
        kErrorAlreadyExists);
    EXPECT_FAILS_WITH(UdaFlush(&guid), kErrorFileNotFound);
    std::filesystem::remove(folder / "v.vol");
    // kCreateAlways is refused for a volume still mounted, so its success shows that no mount was
    // left behind.
    EXPECT_EQ(MountError(path, kCreateAlways), kErrorSuccess) << "the engine has let go too";

    // In a process of its own, since the activation stays queued.
    const auto mountWithMissingPlugin = [&] {
        Activate(u"Other", u"", u"Missing.dll");
        // The exit code carries the result to the parent process, and _Exit ends the child without
        // running destructors.
        std::_Exit(MountError(path, kOpenAlways) == kErrorProviderActivation ? 0 : 1);
    };
    EXPECT_EXIT(mountWithMissingPlugin(), testing::ExitedWithCode(0), "");
}

TEST_F(FilevaultTest, ACutListOfTablesIsRefused) {
    volume.reset();
    const Bytes good = ReadFile(folder / "v.vol");
    ForEachTruncation(good, [&](const Bytes& cut) {
        if (cut.empty()) return;  // A new volume's list.
        WriteFile(folder / "v.vol", cut);
        // Storebridge reports a refused plug-in mount so.
        EXPECT_EQ(MountError(path, kOpenExisting), kErrorAlreadyExists);
    });
}

TEST_F(FilevaultTest, APropertyNameBeyondItsEntryIsRefused) {
    volume.reset();
    Bytes list = ReadFile(folder / "v.vol");
    const bool marked = LoadLittle<uint32_t>(list.data()) >= 0xFFFFF000;
    // The header, the entry's length, its table information and two counts, then the first
    // property's version, id and flags come before the offset of its name.
    const size_t nameOffset = (marked ? 8 : 4) + 4 + 796 + 8 + 12;
    // An offset of 0xFFFF points far past the end of the entry. Followed unchecked, it would lead
    // to a read outside the list.
    StoreLittle<uint32_t>(&list[nameOffset], 0xFFFF);
    WriteFile(folder / "v.vol", list);
    EXPECT_EQ(MountError(path, kOpenExisting), kErrorAlreadyExists);
}

TEST_F(FilevaultTest, ATableFileWithMoreRecordsThanIdentifiersIsRefused) {
    AddPoint(1);
    volume.reset();
    // The record's number has 20 bits of the identifier. Record 0x100000 would need a 21st and run
    // into the partition's index.
    std::filesystem::resize_file(folder / "v.Points_00000001.db", (0xFFFFF + 1) * kRecordSize);
    volume.emplace(path);
    // The plug-in reports any failure to open a table so.
    EXPECT_FAILS_WITH(volume->Open(u"Points").handle != kInvalidCeHandle, kErrorInvalidParameter);
}

TEST_F(FilevaultTest, DamagedFilesGiveErrors) {
    for (int i = 0; i < 6; ++i) AddPoint(1 + i % 2, i);
    volume.reset();
    for (const char* name : {"v.vol", "v.Points.dat", "v.Points_00000001.db"}) {
        const Bytes good = ReadFile(folder / name);
        const auto use = [&](const Bytes& damaged) {
            volume.reset();
            WriteFile(folder / name, damaged);
            try {
                Mount();
            } catch (const std::runtime_error&) {
                EXPECT_EQ(GetLastError(), kErrorAlreadyExists);
                return;
            }
            // What a scan still yields must also be reachable by its identifier and read back as
            // the same record. The distance need not be right, so its value goes unchecked.
            for (const CEOID oid : points.Scan())
                EXPECT_TRUE(points.Seek(kSeekOid, oid) && points.Read().oid == oid);
            Statistic(kDistance, 1);
        };
        ForEachDamage(good, use, 60);
        // The last damaged copy may still be mounted, so it is unmounted before the good file is
        // put back.
        volume.reset();
        WriteFile(folder / name, good);
    }
}

}  // namespace
}  // namespace kest::test
