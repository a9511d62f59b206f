#include <gtest/gtest.h>
#include <utime.h>

#include "mapdata/map_mod_times_list.h"
#include "platform/base/byte_writer.h"
#include "platform/services/qt_text.h"
#include "support/damage.h"
#include "support/failing_write.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

constexpr time_t kPressed = 1'100'000'000;
const FileTime kPressedTime = FileTimeFromUnix(kPressed);

Bytes RawRecord(int32_t quadCount = 1) {
    ByteWriter writer;
    for (const double edge : {-122.125, 37.125, -122.0, 37.0}) writer.WriteDouble(edge);
    writer.WriteI32(quadCount);
    writer.WriteI32(2);
    for (const char* name : {"\x0CQ37122A1.KSQ", "\x0CN37122A1.ksl"}) {
        writer.WriteText(name);
        writer.WriteU64(kPressedTime.Ticks());
    }
    return writer.Take();
}

class ModTimes : public testing::Test {
protected:
    void Press(const Path& file) {
        const utimbuf times{kPressed, kPressed};
        ::utime(m_drive.Write(file).c_str(), &times);
    }
    CMapModTimesList Start() { return CMapModTimesList(FromPath(m_data / "")); }

    test::TempSettings m_settings;
    test::TempFolder m_data;
    test::TempFolder m_drive;
    CMapModTimesList m_list = Start();
};

TEST_F(ModTimes, ADiscInADriveDatesItsQuadsAndTheirStreetsForGood) {
    m_settings.AddDisc(m_drive.Root());
    Press("ca_d01/D37122/Q37122A1.KSQ");
    Press("ca_d01/D37122/nonsense.ksq");
    m_list.AddDataFolder(m_drive / "ca_d01/");
    EXPECT_EQ(test::ReadFile(m_data / "Catalogs/modtimes/CA_D01.ksm"), RawRecord());

    const CMapModTimesList nextRun = Start();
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
    EXPECT_EQ(m_list.GetModTime("A60150A1.ksl"), FileTimeFromCalendar({.year = 1900}));
    EXPECT_EQ(m_list.GetModTime("N61150A1.ksq"), std::nullopt);
    EXPECT_EQ(m_list.GetModTime("N37122A1.ksl"), std::nullopt);
}

TEST_F(ModTimes, ARecordCutShortStillDatesTheSheetsOfItsArea) {
    Press("AK_D01/S60150A1.ksq");
    m_list.AddDataFolder(m_drive / "AK_D01");
    const Path record = m_data / "Catalogs/modtimes/AK_D01.ksm";
    Bytes bytes = test::ReadFile(record);
    bytes.resize(40 + 3);
    m_data.Write("Catalogs/modtimes/AK_D01.ksm", bytes);

    const CMapModTimesList nextRun = Start();
    EXPECT_EQ(nextRun.GetModTime("S60150A1.ksq"), FileTimeFromCalendar({.year = 1900}));
    EXPECT_EQ(nextRun.GetModTime("A60150A1.ksl"), FileTimeFromCalendar({.year = 1900}));
    EXPECT_EQ(nextRun.GetModTime("A70150A1.ksl"), std::nullopt);
}

TEST_F(ModTimes, ADiscsOwnRecordIsTakenInsteadOfAScan) {
    m_drive.Write("CA_D01/ca_d01.KSM", RawRecord());
    m_list.AddDataFolder(m_drive / "CA_D01");
    EXPECT_TRUE(m_list.HasRecord("CA_D01"));
    EXPECT_EQ(m_list.GetModTime("Q37122A1.ksq"), kPressedTime);
}

TEST_F(ModTimes, AFullDiskKeepsTheRecordForThisRun) {
    Press("CA_D01/N37122A1.ksq");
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
        EXPECT_TRUE(record.Load() || !record.GetTime("Q37122A1.KSQ"));
    });
}

}  // namespace
}  // namespace kest
