/*
 * Tests the engine that keeps a volume in a local SQLite file. They cover how volumes are mounted
 * and shared, what cursors and sessions see of one another's changes, and what is left after a
 * kill or a failed sync. Volumes live in scopes or temporaries because their destruction unmounts
 * them, and many checks depend on whether a mount is still held. Damage is made by changing the
 * file between mounts, either in its bytes or through SQL, and has to come back as an error and
 * not as data.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <csignal>
#include <map>

#include "platform/base/text_encoding.h"
#include "storage/places.h"
#include "support/damage.h"
#include "support/disk_watch.h"
#include "support/other_process.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

using namespace storebridge;
using testing::ElementsAre;

class LocalEngineTest : public testing::Test {
protected:
    TempFolder folder;
    const Path path = folder / "places.sdf";
};

TEST_F(LocalEngineTest, MountModesDecideAboutAnExistingFile) {
    EXPECT_EQ(MountError(path, kOpenExisting), kErrorFileNotFound);
    EXPECT_EQ(MountError(folder / "missing/a.sdf", kOpenAlways), kErrorPathNotFound);
    // A temporary volume is unmounted at the end of its statement, so the next mount meets an
    // existing file that nobody holds.
    TestVolume(path, kCreateNew).Create(Places());
    EXPECT_EQ(MountError(path, kCreateNew), kErrorAlreadyExists);
    EXPECT_THAT(TestVolume(path, kOpenExisting).TableNames(), ElementsAre(u"Places"));
    EXPECT_THAT(TestVolume(path, kCreateAlways).TableNames(), testing::IsEmpty());

    const Path foreign = folder.Write("notes.txt", std::string(5000, 'x'));
    // kOpenAlways creates a missing file but must not overwrite one that is no volume. The text is
    // compared afterwards for that reason.
    EXPECT_EQ(MountError(foreign, kOpenAlways), kErrorFileCorrupt);
    EXPECT_EQ(ReadText(foreign), std::string(5000, 'x'));
}

TEST_F(LocalEngineTest, CountsMountsAndOutlivesStaleHandles) {
    CEGUID guid;
    CeHandle stale;
    {
        const TestVolume first(path);
        guid = *first.Id();
        // Another spelling of the path leads to the same mounted volume and the same identifier.
        // When this temporary goes, the volume stays mounted for first, as the flush below
        // confirms.
        EXPECT_EQ(*TestVolume(folder / "." / "places.sdf").Id(), guid);
        EXPECT_EQ(MountError(path, kCreateAlways), kErrorSharingViolation);
        EXPECT_TRUE(UdaFlush(&guid));
        stale = UdaCreateSession(&guid);

        std::filesystem::copy_file(path, folder / "copy.sdf");
        // The copy is mounted beside its original, so it needs an identifier of its own, or calls
        // that take one could not tell the two apart.
        EXPECT_NE(*TestVolume(folder / "copy.sdf").Id(), guid);
    }
    EXPECT_FAILS_WITH(UdaFlush(&guid), kErrorFileNotFound);
    EXPECT_FAILS_WITH(UdaBeginTransaction(stale, 1), kErrorInvalidHandle);
    // A session outlives its volume as a handle that can do nothing but be closed, and that once.
    EXPECT_TRUE(UdaCloseHandle(stale));
    EXPECT_FAILS_WITH(UdaCloseHandle(stale), kErrorInvalidHandle);
}

// Two programs that wrote one volume at once would each overwrite what the other wrote, and one
// that formatted it anew would empty it under the other's feet.
TEST_F(LocalEngineTest, AVolumeThatAnotherProgramMountedIsRefusedAndKept) {
    TestVolume(path).Create(Places());
    {
        // Static, so that it stays mounted in the other process.
        const OtherProcess other([&] { static const TestVolume theirs(path); });
        for (const uint32_t mode : {kOpenExisting, kOpenAlways, kCreateAlways})
            EXPECT_EQ(MountError(path, mode), kErrorSharingViolation) << mode;
    }
    EXPECT_THAT(TestVolume(path, kOpenExisting).TableNames(), ElementsAre(u"Places"));
}

TEST_F(LocalEngineTest, ChecksThePasswordWithoutStoringIt) {
    CEVOLUMEOPTIONS options{.version = 1, .password = u"sesame", .flags = kVolumePassword};
    EXPECT_EQ(MountError(path, kOpenAlways, &options), kErrorSuccess);
    // The password's six characters take 12 bytes in UTF-16, and this sequence must not occur in
    // the file.
    EXPECT_EQ(ReadText(path).find(AsText(AsBytes(options.password, 12))), std::string::npos);
    EXPECT_EQ(MountError(path, kOpenAlways, &options), kErrorSuccess);
    EXPECT_EQ(MountError(path, kOpenAlways), kErrorInvalidPassword);
    options.password[0] = u'S';
    EXPECT_EQ(MountError(path, kOpenAlways, &options), kErrorInvalidPassword);
}

TEST_F(LocalEngineTest, CursorKeepsItsPlaceWhenItsRecordGoesOrMoves) {
    TestVolume volume(path);
    volume.Create(Places());
    const TestCursor writer = volume.Open(u"Places"), reader = volume.Open(u"Places", ByHeight());
    const CEOID a = AddPlace(writer, u"a", 1), b = AddPlace(writer, u"b", 2);
    const CEOID c = AddPlace(writer, u"c", 3);

    // A newly opened cursor stands on the first record of its order.
    EXPECT_EQ(reader.Read().oid, a);
    EXPECT_TRUE(UdaDeleteRecord(writer.handle, a));
    EXPECT_FAILS_WITH(reader.Read().oid, kErrorSeek);
    // The deleted record still marks a place in the order, so one step forward reaches b and does
    // not skip it.
    EXPECT_EQ(reader.Seek(kSeekCurrent, 1), b);
    writer.Update(b, {LongValue(2, 9)});
    EXPECT_EQ(reader.Read()[2].value.i32, 9);
    // The update moved b from height 2 to 9, behind c at 3. The cursor stays where b was, so its
    // next record is c. Had it followed b, nothing would come next.
    EXPECT_EQ(reader.Seek(kSeekCurrent, 1), c);

    EXPECT_FAILS_WITH(writer.Update(a, {LongValue(2, 1)}), kErrorInvalidParameter);
    EXPECT_FAILS_WITH(writer.Update(b, {DoubleValue(2, 1)}), kErrorInvalidParameter);
    EXPECT_FAILS_WITH(writer.Update(b, {LongValue(9, 1)}), kErrorInvalidParameter);
}

TEST_F(LocalEngineTest, OtherSessionsSeeOnlyWhatIsCommitted) {
    TestVolume one(path), other(path);
    one.Create(Places());
    const TestCursor mine = one.Open(u"Places"), theirs = other.Open(u"Places");
    ASSERT_TRUE(UdaBeginTransaction(one.Session(), 1));
    // Transactions do not nest: a session that has one open is refused a second.
    EXPECT_FALSE(UdaBeginTransaction(one.Session(), 1));
    const CEOID added = AddPlace(mine, u"a", 1);
    EXPECT_THAT(theirs.Scan(), testing::IsEmpty());
    // While one session has written in a transaction, writes from another are refused, though it
    // can still read the state before.
    EXPECT_FAILS_WITH(AddPlace(theirs, u"b", 2), kErrorSharingViolation);

    ASSERT_TRUE(UdaEndTransaction(one.Session(), kCommit));
    EXPECT_THAT(theirs.Scan(), ElementsAre(added));
    EXPECT_TRUE(AddPlace(theirs, u"b", 2));
}

// A committed transaction waits for the disk, and is refused when the disk cannot keep it. A
// write outside one only has to outlive the process, so the session syncs less in between.
TEST_F(LocalEngineTest, ACommitIsOnTheDiskWhenItIsReported) {
    DiskWatch disk;
    TestVolume volume(path);
    volume.Create(Places());
    const TestCursor places = volume.Open(u"Places");
    AddPlace(places, u"before", 0);
    ASSERT_TRUE(UdaBeginTransaction(volume.Session(), 1));
    AddPlace(places, u"a", 1);
    ASSERT_TRUE(UdaEndTransaction(volume.Session(), kCommit));
    // With a write-ahead log a commit may be in the log and not yet in the main file, so both
    // files have to be on the disk.
    for (const char* name : {"places.sdf", "places.sdf-wal"})
        EXPECT_TRUE(disk.WouldSurvivePowerCut(folder / name)) << name;

    disk.FailSyncsAt(folder.Root());
    ASSERT_TRUE(UdaBeginTransaction(volume.Session(), 1));
    AddPlace(places, u"b", 2);
    EXPECT_FALSE(UdaEndTransaction(volume.Session(), kCommit));
    EXPECT_GT(disk.FailedSyncs(), 0);
}

TEST_F(LocalEngineTest, ChangesNamesAndSortOrdersInPlace) {
    TestVolume volume(path);
    TableSchema schema = Places();
    // This order is unique by name, and it is the table's only one. That is why the last check can
    // add a second "a" after the change.
    schema.orders = {ByName()};
    const CEOID table = volume.Create(schema), other = volume.Create(Places(u"Other"));
    EXPECT_FAILS_WITH(volume.Create(schema), kErrorAlreadyExists);
    const TestCursor cursor = volume.Open(u"Places");
    const CEOID a = AddPlace(cursor, u"a", 2), b = AddPlace(cursor, u"b", 1);
    const CEOID c = AddPlace(cursor, u"c", 2);
    const auto change = [&](const char16_t* name, SORTORDERSPECEX order) {
        const CEDBASEINFOEX info = TableSchema{name, {}, {order}}.Info();
        return UdaSetDatabaseInfo(volume.Id(), table, &info);
    };
    EXPECT_FAILS_WITH(change(u"Other", ByName()), kErrorAlreadyExists);
    // The heights are 2, 1 and 2, so a unique order by height cannot be built.
    EXPECT_FAILS_WITH(change(u"Places", SortBy({kHeight}, kSortUnique)), kErrorAlreadyExists);

    EXPECT_TRUE(UdaDeleteDatabase(volume.Id(), other));
    // The name holds a quote and a piece of SQL. It has to be kept as plain text, or the records
    // would be lost or the statement would fail.
    EXPECT_TRUE(change(u"x'; DROP TABLE records; --", ByHeight()));
    EXPECT_THAT(volume.Open(u"x'; DROP TABLE records; --", ByHeight()).Scan(),
                ElementsAre(b, a, c));
    EXPECT_TRUE(AddPlace(cursor, u"a", 3)) << "names need no longer be unique";
}

TEST_F(LocalEngineTest, RollbackOfAConversionBringsTheOldTableBack) {
    TestVolume volume(path);
    const CEOID old = volume.Create(Places());
    const CEOID record = AddPlace(volume.Open(u"Places"), u"a", 1);
    ASSERT_TRUE(UdaBeginTransaction(volume.Session(), 1));
    // Follows the steps of a conversion: fill a new table, delete the old one, and give the new
    // one its name. The rollback has to undo all three, so the record found at the end has its old
    // identifier.
    const CEOID replacement = volume.Create(Places(u"Places__TEMP"));
    AddPlace(volume.Open(u"Places__TEMP"), u"a", 1);
    ASSERT_TRUE(UdaDeleteDatabase(volume.Id(), old));
    const CEDBASEINFOEX info = Places().Info();
    ASSERT_TRUE(UdaSetDatabaseInfo(volume.Id(), replacement, &info));
    ASSERT_TRUE(UdaEndTransaction(volume.Session(), kRollback));
    EXPECT_THAT(volume.Open(u"Places", ByName()).Scan(), ElementsAre(record));
}

TEST_F(LocalEngineTest, AKilledProcessLeavesOnlyCommittedTransactions) {
    const auto writeAndDie = [&] {
        TestVolume volume(path);
        volume.Create(Places());
        const TestCursor cursor = volume.Open(u"Places");
        const Bytes large(1 << 20);  // Enough of them to spill into the file before a commit.
        // The first round commits two records of 1 MiB. The second writes 24 more and is never
        // committed, so the kill meets a large open transaction.
        for (const int count : {2, 24}) {
            UdaBeginTransaction(volume.Session(), 1);
            for (int i = 0; i < count; ++i) cursor.Add({LongValue(2, i), BlobValue(3, large)});
            if (count == 2) UdaEndTransaction(volume.Session(), kCommit);
        }
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(writeAndDie(), testing::KilledBySignal(SIGKILL), "");
    std::filesystem::copy_file(path, folder / "anew.sdf");
    // Both files are copied before a mount can merge or remove the log. The copy is later
    // formatted anew with the old log beside it, whose records must not reappear.
    std::filesystem::copy_file(folder / "places.sdf-wal", folder / "anew.sdf-wal");

    TestVolume volume(path);
    EXPECT_EQ(volume.Open(u"Places").Scan().size(), 2u);
    // The second order has to agree with the table about which records exist.
    EXPECT_EQ(volume.Open(u"Places", ByHeight()).Scan().size(), 2u);
    EXPECT_THAT(TestVolume(folder / "anew.sdf", kCreateAlways).TableNames(), testing::IsEmpty());
}

TEST_F(LocalEngineTest, ADamagedVolumeGivesErrors) {
    {
        TestVolume volume(path);
        volume.Create(Places());
        const TestCursor cursor = volume.Open(u"Places");
        for (int i = 0; i < 150; ++i) AddPlace(cursor, Utf8ToUtf16(std::to_string(i)).c_str(), i);
    }
    // The engine's own checks and SQLite's find damage; either way it is called corruption.
    const auto isCorruption = [](uint32_t error) { return error == kErrorFileCorrupt; };
    std::map<uint32_t, int> errors;
    const auto use = [&](const Bytes& damaged) {
        WriteFile(path, damaged);
        if (const uint32_t error = MountError(path, kOpenExisting); error != kErrorSuccess) {
            ++errors[error];
            return;
        }
        TestVolume volume(path, kOpenExisting);
        const TestCursor cursor = volume.Open(u"Places", ByName());
        for (const CEOID oid : cursor.Scan()) {
            // Clears the error first. A read that fails without setting one is then counted under
            // kErrorSuccess, and the last loop rejects it.
            SetLastError(kErrorSuccess);
            if (cursor.Seek(kSeekOid, oid) && !cursor.Read().oid) ++errors[GetLastError()];
        }
        // Tries a write on the damaged file too. The transaction is left open, so nothing is
        // committed before the next damage.
        UdaBeginTransaction(volume.Session(), 1);
        if (!AddPlace(cursor, u"new", 1)) ++errors[GetLastError()];
    };
    ForEachDamage(ReadFile(path), use, 150);
    // Makes sure that at least one damage was noticed, since the loop below would pass on an empty
    // map.
    EXPECT_GT(errors[kErrorFileCorrupt], 0);
    for (const auto& [error, count] : errors) EXPECT_TRUE(isCorruption(error)) << error;
}

// Bytes that SQLite keeps faithfully may still be no record: the engine must say so.
TEST_F(LocalEngineTest, ADamagedRecordOrTableIsCorruptionNotData) {
    {
        TestVolume volume(path);
        volume.Create(Places());
        AddPlace(volume.Open(u"Places"), u"Lone Pine", 1140);
    }
    // Changes the file with SQLite directly while no volume is mounted. SQLite's own structures
    // stay intact, so it falls to the engine to notice what is wrong.
    const auto change = [&](const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    };
    const char* records[] = {
        "UPDATE records SET data = substr(data, 1, 3)",                      // inside a property id
        "UPDATE records SET data = substr(data, 1, length(data) - 1)",       // inside the height
        "UPDATE records SET data = substr(data, 1, 8) || substr(data, 11)",  // the text's end
    };
    const Bytes good = ReadFile(path);
    for (const char* sql : records) {
        // Starts again from the good file so that damages do not add up.
        WriteFile(path, good);
        change(sql);
        TestVolume volume(path, kOpenExisting);
        const TestCursor cursor = volume.Open(u"Places");
        // The record is still found, so the damage has to be detected when its content is read.
        ASSERT_NE(cursor.Seek(kSeekBeginning), 0u) << sql;
        uint16_t count = 0;
        uint8_t* buffer = nullptr;
        uint32_t size = 0;
        EXPECT_FAILS_WITH(UdaReadRecord(cursor.handle, 0, &count, nullptr, &buffer, &size, nullptr),
                          kErrorFileCorrupt);
    }
    const char* mounts[] = {
        "UPDATE tables SET definition = substr(definition, 1, 10)",
        "UPDATE volume SET guid = zeroblob(16)",
        "DELETE FROM tables; UPDATE volume SET next_id = 0",    // 0 would be the next table's id
        "UPDATE tables SET id = 0",                             // no table has the null id
        "UPDATE tables SET id = (SELECT next_id FROM volume)",  // one not handed out yet
    };
    for (const char* sql : mounts) {
        WriteFile(path, good);
        change(sql);
        EXPECT_EQ(MountError(path, kOpenExisting), kErrorFileCorrupt) << sql;
    }
}

}  // namespace
}  // namespace kest::test
