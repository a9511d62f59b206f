/*
 * Checks how map files get their dates from the discs they came on, and how those dates are kept
 * for later runs. A list made by Start() reads the records already stored; AddDataFolder then
 * takes in a disc, from an existing record, from one on the disc itself or by scanning its quads,
 * and saves a new record in the user's folder. Making a second list plays the part of the next
 * run.
 */
#include <gtest/gtest.h>
#include <utime.h>

#include "mapdata/map_mod_times_list.h"
#include "platform/base/byte_writer.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "support/damage.h"
#include "support/failing_write.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

constexpr time_t kPressed = 1'100'000'000;
const FileTime kPressedTime = FileTimeFromUnix(kPressed);
// One second earlier, enough to tell which of two records supplied a time.
const FileTime kEarlierTime = FileTimeFromUnix(kPressed - 1);

// Builds a record byte by byte: four edges as doubles, the number of quads, the number of all
// files, then name and time for each. The files after the first quadCount are street files. The
// fixed part takes 4 * 8 + 2 * 4 = 40 bytes.
Bytes RawRecord(int32_t quadCount = 1, FileTime time = kPressedTime) {
    ByteWriter writer;
    for (const double edge : {-122.125, 37.125, -122.0, 37.0}) writer.WriteDouble(edge);
    writer.WriteI32(quadCount);
    writer.WriteI32(2);
    // The leading byte is the length, 12. The escape ends there because Q and N are not hex
    // digits; a name starting with A to F would be swallowed by it.
    for (const char* name : {"\x0CQ37122A1.KSQ", "\x0CN37122A1.ksl"}) {
        writer.WriteText(name);
        writer.WriteU64(time.Ticks());
    }
    return writer.Take();
}

class ModTimes : public testing::Test {
protected:
    // Creates the file and sets its times to the pressing date, since a scan takes the time from
    // the file system.
    void Press(const Path& file) {
        const utimbuf times{kPressed, kPressed};
        ::utime(m_drive.Write(file).c_str(), &times);
    }
    CMapModTimesList Start() { return CMapModTimesList(FromPath(m_data / "")); }
    static Path Record(const char* disc) { return UserDataFolder() / "modtimes" / disc; }

    test::TempSettings m_settings;
    test::TempFolder m_data;
    test::TempFolder m_drive;
    // Start() reads m_data, so this member has to come after it.
    CMapModTimesList m_list = Start();
};

TEST_F(ModTimes, ADiscInADriveDatesItsQuadsAndTheirStreetsForGood) {
    m_settings.AddDisc(m_drive.Root());
    Press("ca_d01/D37122/Q37122A1.KSQ");
    Press("ca_d01/D37122/nonsense.ksq");
    m_list.AddDataFolder(m_drive / "ca_d01/");
    // The record equals the sample byte for byte: nonsense.ksq is dropped, and a street file that
    // is not on the disc is entered with its quad's time.
    EXPECT_EQ(test::ReadFile(Record("CA_D01.ksm")), RawRecord());

    const CMapModTimesList nextRun = Start();
    // Recorded as Q37122A1.KSQ, but found under N and in lower case as well.
    EXPECT_EQ(nextRun.GetModTime("n37122a1.ksq"), kPressedTime);
    EXPECT_EQ(nextRun.GetModTime("N37122A1.KSL"), kPressedTime);
    EXPECT_EQ(nextRun.GetModTime("N37122A2.KSQ"), std::nullopt);
}

TEST_F(ModTimes, KnowsTheNamesOfAlaskaAndHawaii) {
    for (const char* file : {"AK_D01/S60150A1.ksq", "HI_D01/HIO_A03.ksq", "QW_D02/N37122A1.ksl"}) {
        Press(file);
        m_list.AddDataFolder((m_drive / file).parent_path());
    }
    EXPECT_EQ(m_list.GetModTime("NHIO_A03.ksq"), kPressedTime);
    // The disc holds no such street file, so its sheet gets the fixed date of 1900 for lying in
    // the recorded area.
    EXPECT_EQ(m_list.GetModTime("A60150A1.ksl"), FileTimeFromCalendar({.year = 1900}));
    EXPECT_EQ(m_list.GetModTime("N61150A1.ksq"), std::nullopt);
    // QW_D02 holds this very file, but a disc with street files alone dates nothing.
    EXPECT_EQ(m_list.GetModTime("N37122A1.ksl"), std::nullopt);
}

TEST_F(ModTimes, ARecordCutShortStillDatesTheSheetsOfItsArea) {
    Press("AK_D01/S60150A1.ksq");
    m_list.AddDataFolder(m_drive / "AK_D01");
    Bytes bytes = test::ReadFile(Record("AK_D01.ksm"));
    // Keeps the 40 bytes with the area and cuts into the first name, so the area is all that can
    // be used.
    bytes.resize(40 + 3);
    test::WriteFile(Record("AK_D01.ksm"), bytes);

    const CMapModTimesList nextRun = Start();
    EXPECT_EQ(nextRun.GetModTime("S60150A1.ksq"), FileTimeFromCalendar({.year = 1900}));
    EXPECT_EQ(nextRun.GetModTime("A60150A1.ksl"), FileTimeFromCalendar({.year = 1900}));
    EXPECT_EQ(nextRun.GetModTime("A70150A1.ksl"), std::nullopt);
}

// Mends an empty "Catalogs/modtimes" that a run as root left in the installed data folder, where
// removing the package could not take it away.
TEST_F(ModTimes, ARecordIsMadeAmongTheUsersFilesAndNothingInTheDataFolder) {
    // The folder is not made until there is a record to put in it.
    EXPECT_FALSE(FileExists(UserDataFolder() / "modtimes"));
    Press("HI_D01/HIO_A03.ksq");
    m_list.AddDataFolder(m_drive / "HI_D01");
    EXPECT_TRUE(FileExists(Record("HI_D01.ksm")));
    EXPECT_EQ(std::filesystem::status(UserDataFolder() / "modtimes").permissions(),
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(ListFolder(m_data.Root()).empty());
}

TEST_F(ModTimes, ARecordThatAnEarlierVersionLeftInTheDataFolderIsStillRead) {
    m_data.Write("Catalogs/modtimes/CA_D01.ksm", RawRecord(1, kEarlierTime));
    Press("CA_D01/Q37122A2.KSQ");
    CMapModTimesList list = Start();
    list.AddDataFolder(m_drive / "CA_D01");
    EXPECT_TRUE(list.HasRecord("CA_D01"));
    EXPECT_EQ(list.GetModTime("Q37122A1.ksq"), kEarlierTime);
    // Its disc is not scanned again.
    EXPECT_EQ(list.GetModTime("Q37122A2.ksq"), std::nullopt);
    EXPECT_FALSE(FileExists(Record("CA_D01.ksm")));
}

TEST_F(ModTimes, TheUsersOwnRecordOfADiscTakesThePlaceOfAnEarlierOne) {
    m_data.Write("Catalogs/modtimes/ca_d01.ksm", RawRecord(1, kEarlierTime));
    // This one lists the street file among the quads, so it dates no street file.
    test::WriteFile(Record("CA_D01.ksm"), RawRecord(2));
    const CMapModTimesList list = Start();
    EXPECT_EQ(list.GetModTime("Q37122A1.ksq"), kPressedTime);
    // The earlier record does date this street file, so a time here would mean that the two were
    // merged.
    EXPECT_EQ(list.GetModTime("N37122A1.ksl"), std::nullopt);
}

TEST_F(ModTimes, ADiscsOwnRecordIsTakenInsteadOfAScan) {
    // The disc holds no quads, so the time found below can come only from its record.
    m_drive.Write("CA_D01/ca_d01.KSM", RawRecord());
    m_list.AddDataFolder(m_drive / "CA_D01");
    EXPECT_TRUE(m_list.HasRecord("CA_D01"));
    EXPECT_EQ(m_list.GetModTime("Q37122A1.ksq"), kPressedTime);
}

TEST_F(ModTimes, AFullDiskKeepsTheRecordForThisRun) {
    Press("CA_D01/N37122A1.ksq");
    // Set up after Press, which still has to write its file.
    const test::FailingWrite fullDisk;
    m_list.AddDataFolder(m_drive / "CA_D01");
    EXPECT_FALSE(m_list.HasRecord("CA_D01"));
    EXPECT_EQ(m_list.GetModTime("N37122A1.ksq"), kPressedTime);
}

TEST_F(ModTimes, ADamagedRecordIsEmpty) {
    // Counts that do not fit, and a record cut inside its last time, which must not be taken as
    // a whole list with a time of no file.
    const Bytes whole = RawRecord();
    for (const Bytes& bytes :
         {RawRecord(-1), RawRecord(3), Bytes(whole.begin(), whole.end() - 1)}) {
        CMapModTimes record(m_data.Write("a.ksm", bytes));
        EXPECT_FALSE(record.Load());
        EXPECT_FALSE(record.GetTime("Q37122A1.KSQ"));
    }
    test::ForEachDamage(RawRecord(), [&](const Bytes& damaged) {
        CMapModTimes record(m_data.Write("a.ksm", damaged));
        // Damage may go unnoticed and the record still load, but once loading fails it must not
        // give out a time.
        EXPECT_TRUE(record.Load() || !record.GetTime("Q37122A1.KSQ"));
    });
}

}  // namespace
}  // namespace kest
