/*
 * Checks datum shifts and magnetic declination read from grid files, and the rectangle, UTM and
 * text functions that depend on them. Each test writes its own files to a temporary folder, then
 * loads them and reads values at known places. Where the order of nodes matters, the bytes are
 * computed from a node's line and index, so that a wrong order or spacing gives a wrong number.
 * The functions that take no grid reach the fixture's through its GeoContext.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "geo/geo_format.h"
#include "geo/mag_declination.h"
#include "geo/region_boxes.h"
#include "geo/utm.h"
#include "geo/utm_rect.h"

namespace kest {
namespace {

using Node = std::function<std::vector<int>(int line, int index)>;

Node Constant(std::vector<int> bytes) {
    return [bytes](int, int) { return bytes; };
}

// The order of the members matters: the folder must exist before the two readers take its path,
// and the context refers to both readers. The clock is read through a lambda, so a test can change
// m_now after loading.
class Grids : public ::testing::Test {
protected:
    // Writes the nodes line by line with no header. A failed assertion leaves only this function,
    // and the test goes on.
    void Write(const char* name, int lines, int nodesPerLine, const Node& node) {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int line = 0; line < lines; ++line) {
            for (int index = 0; index < nodesPerLine; ++index) {
                for (const int byte : node(line, index)) file.putChar(static_cast<char>(byte));
            }
        }
    }

    // The line and node counts have to match what the loader expects, as it refuses a file that is
    // even one byte short. The file names differ in case on purpose of the lookup, which must not
    // depend on it.
    bool LoadShiftGrids(const Node& lower48) {
        Write("ak_shft.ksp", 481, 169, Constant({190, 100}));
        Write("Hi_Shft.Ksp", 281, 201, Constant({9, 128 + 20}));
        Write("USA_SHFT.KSP", 60, 27, lower48);
        return m_shifter.LoadGrids();
    }

    /// Northward and westward, in 0.00001 degree.
    std::pair<int, int> ShiftAt(double longitude, double latitude) const {
        CGeoPoint point = CGeoPoint::FromDegrees(longitude, latitude);
        // The result is ignored because a point outside the grids stays where it is and so reads
        // as (0, 0).
        m_shifter.ShiftPoint(point, DatumShift::kToNad83);
        return {RoundToInt((point.GetLatitude() - latitude) * 1e5),
                RoundToInt((longitude - point.GetLongitude()) * 1e5)};
    }

    double DeclinationAt(double longitude, double latitude) const {
        return m_declination.GetDeclination(CGeoPoint::FromDegrees(longitude, latitude));
    }

    QTemporaryDir m_folder;
    QDateTime m_now{QDate(2010, 1, 1), QTime(12, 0)};
    CDatumShifter m_shifter{m_folder.path()};
    CMagDeclination m_declination{m_folder.path(), [this] { return m_now; }};
    GeoContext m_context{m_shifter, m_declination};
};

// Nodes are one degree apart, from 125° W, 50° N. (-122.5, 48.75) is column 2.5 and row 1.25, so
// both bytes interpolate to 115, and 115 - 110 = 5. The last node, column 59 and row 26, gives 104
// and 118.
TEST_F(Grids, ShiftsRunColumnByColumnFromTheNorthWest) {
    ASSERT_TRUE(LoadShiftGrids([](int column, int row) {
        return std::vector{110 + 4 * row, 110 + 2 * column};
    }));
    EXPECT_EQ(ShiftAt(-125, 50), std::pair(0, 0));
    EXPECT_EQ(ShiftAt(-122.5, 48.75), std::pair(5, 5));
    EXPECT_EQ(ShiftAt(-66, 24), std::pair(104, 118));
    EXPECT_EQ(ShiftAt(-128, 51), std::pair(-10, 233));
    EXPECT_EQ(ShiftAt(-157, 21), std::pair(-320, -280));
    EXPECT_FALSE(
        m_shifter.GetShift({Lower48Box().right + 1, Lower48Box().top}, DatumShift::kToNad83));
}

TEST_F(Grids, LoadingStopsAtAShortShiftFile) {
    LoadShiftGrids(Constant({102, 218}));
    // One byte less than 281 * 201 nodes of 2 bytes. Alaska, read before it, keeps its shift.
    // Hawaii and the lower 48 read as zero although the first load had filled them.
    QFile::resize(m_folder.filePath("Hi_Shft.Ksp"), 112'961);
    EXPECT_FALSE(m_shifter.LoadGrids());
    EXPECT_EQ(ShiftAt(-150, 60), std::pair(-10, 233));
    EXPECT_EQ(ShiftAt(-154, 18), std::pair(0, 0));
    EXPECT_EQ(ShiftAt(-122, 37), std::pair(0, 0));
}

TEST_F(Grids, RectanglesAndUtmFollowTheShift) {
    LoadShiftGrids(Constant({102, 218}));
    EXPECT_EQ(ShiftAt(-100, 40), std::pair(-8, 108));
    const CGeoPoint atlantic = CGeoPoint::FromDegrees(-40, 35);
    CGeoPoint point = atlantic;
    EXPECT_FALSE(m_shifter.ShiftPoint(point, DatumShift::kToNad83));
    EXPECT_EQ(point, atlantic);

    CGeoRect rect = CGeoRect::FromDegrees(-70, 40, -60, 39);
    // The east edge at 60° W lies outside the grid and stays, yet the call succeeds because the
    // west one could be shifted.
    ASSERT_TRUE(rect.ShiftDatum(DatumShift::kToNad83));
    EXPECT_NEAR(rect.GetWest(), -70.00108, 1e-6);
    EXPECT_EQ(rect.GetEast(), -60);

    // The round trip does not return to 37: it carries one net shift of -0.00008 degree.
    const UtmPoint nad27 = GeoToUtm(CGeoPoint::FromDegrees(-122, 37), Datum::kNad27);
    EXPECT_NEAR(UtmToGeo(nad27, Datum::kNad27).GetLatitude(), 36.99992, 1e-6);
}

TEST_F(Grids, AUtmBoxChangesDatumWhollyOrNotAtAll) {
    LoadShiftGrids(Constant({102, 218}));
    CUtmRect box{19, 'T', 'T', 600'000, 4'910'000, 610'000, 4'900'000};
    ASSERT_TRUE(box.ConvertDatum(DatumShift::kToNad27));
    EXPECT_NEAR(box.west, 600'089, 2);
    ASSERT_TRUE(box.ConvertDatum(DatumShift::kToNad83));
    EXPECT_NEAR(box.west, 600'000, 1);

    // Zone 19 is centred on 69° W at easting 500,000, so 760,000 is about 3.3 degrees further
    // east, past the grid's edge at 66° W. The other sides must not move when one cannot.
    box.east = 760'000;  // Beyond the grid.
    EXPECT_FALSE(box.ConvertDatum(DatumShift::kToNad27));
    EXPECT_NEAR(box.west, 600'000, 1);
    EXPECT_NEAR(box.north, 4'910'000, 1);
}

// Nodes are half a degree apart from 66° W, 24° N, so (-71, 25.25) is column 10 and row 2.5. The
// first two bytes count thousandths of a degree above 0x8000: 2.5 * 0.256 + 0.010 = 0.65. The last
// two give the yearly change, here 0.1, which adds 0.4 after four years.
TEST_F(Grids, DeclinationRunsRowByRowFromTheSouthEastAndAges) {
    Write("usa_md10.ksp", 53, 119, [](int row, int column) {
        return std::vector{0x80 + row, column, 0xA7, 0x10};
    });
    ASSERT_TRUE(m_declination.LoadRegion("US1"));
    EXPECT_NEAR(DeclinationAt(-71, 25.25), 2.5 * 0.256 + 0.010, 1e-6);
    EXPECT_NEAR(DeclinationAt(-125, 50), 52 * 0.256 + 0.118, 1e-6);
    m_now = m_now.addYears(4);
    EXPECT_NEAR(DeclinationAt(-71, 25.25), 0.65 + 0.4, 1e-6);
    EXPECT_EQ(DeclinationAt(-40, 30), 0);
}

TEST_F(Grids, TheNewestCompleteDeclinationFileOfTheRegionIsUsed) {
    // One line short of the 43 needed, so this newest file is passed over for the 05 one. The 95
    // file must not win by its larger number.
    Write("AK_MD10.KSP", 42, 121, Constant({0, 0, 0, 0}));
    Write("AK_MD05.KSP", 43, 121, Constant({0x8E, 0x20, 0xC0, 0}));
    Write("AK_MD95.KSP", 43, 121, Constant({0, 0, 0, 0}));
    ASSERT_TRUE(m_declination.LoadRegion("AK1"));
    EXPECT_NEAR(DeclinationAt(-128.5, 55), 20 - 5 * 0.25, 0.001);

    // Hawaii loads although no file was written for it. The refused "us1" after it leaves Hawaii's
    // values in use.
    EXPECT_TRUE(m_declination.LoadRegion("HI1"));
    EXPECT_FALSE(m_declination.LoadRegion("us1"));
    EXPECT_EQ(m_declination.GetModelYear(), 2005);
    EXPECT_NEAR(DeclinationAt(-161, 23), 10.018 - 5 * 0.021, 0.001);
    EXPECT_NEAR(DeclinationAt(-154.0001, 18.0001), 9.728 - 5 * 0.007, 0.001);

    EXPECT_FALSE(m_declination.LoadRegion("US1"));
    EXPECT_EQ(DeclinationAt(-150, 60), 0);
}

TEST_F(Grids, MagneticTextsUseTheDeclination) {
    const CGeoPoint point = CGeoPoint::FromDegrees(-122, 37);
    PixelPoint tip;
    EXPECT_EQ(FormatDeclination(point, &tip), "0°");
    EXPECT_EQ(tip, PixelPoint(0, 10));

    // The zero change of 0x8000 keeps the date out of the results. Columns past 60, the western
    // ones, hold 14.1°, so a bearing of 10 becomes 10 - 14.1 + 360 = 355.9. The others hold
    // -14.5°, which is written without its sign.
    Write("USA_MD10.KSP", 53, 119, [](int, int column) {
        return column > 60 ? std::vector{0xB7, 0x14, 0x80, 0} : std::vector{0x47, 0x5C, 0x80, 0};
    });
    ASSERT_TRUE(m_declination.LoadRegion("US1"));
    EXPECT_EQ(FormatBearing(10, 0, point), "355.9°MN");
    EXPECT_EQ(FormatBearing(10, kBearingSeconds | kBearingQuadrant, point), "MN 4°06' W");
    EXPECT_EQ(FormatDeclination(point), "14°");
    EXPECT_EQ(FormatDeclination(CGeoPoint::FromDegrees(-70, 44), &tip), "14½°");
    EXPECT_EQ(tip, PixelPoint(-11, 0));
}

}  // namespace
}  // namespace kest
