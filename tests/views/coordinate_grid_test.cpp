/*
 * Draws the coordinate grid into an image and judges it by its pixels: where lines fall, how much
 * ink they leave and whether labels keep out of the map. Each case sets the fixture's preferences,
 * draws an area with Draw, and then counts or samples the result. UTM lines are checked against
 * the same conversion that gives coordinates to the reader, so grid and read-out cannot drift
 * apart unnoticed. The last case tests the text of UTM labels without drawing.
 */
#include "views/grid/coordinate_grid.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <set>

#include "document/position_text.h"
#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "geo/mag_declination.h"
#include "geo/utm.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

constexpr PixelRect kMap{50, 50, 850, 650};
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr int kRedSolid = 1;

class CoordinateGrid : public testing::Test {
protected:
    CoordinateGrid() { m_prefs.GridColor = kRedSolid; }

    // The image is 50 pixels larger than the map on each side, which leaves margins for labels. No
    // preferences are passed, so a case must change m_prefs before it calls this.
    static QImage Draw(const CGeoRect& area, const GridOptions& options = {}) {
        QImage image(900, 700, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawCoordinateGrid(painter, kMap, area, options);
        return image;
    }

    // Counts every pixel that is not pure white, whatever its colour. The right and bottom edges
    // are excluded, so a rectangle from 449 to 451 covers two columns.
    static int CountInk(const QImage& image, const PixelRect& rect) {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                count += image.pixel(x, y) != qRgb(255, 255, 255);
        }
        return count;
    }

    /// Every pixel of the grid must read out as whole kilometres, and each zone must have some.
    static void ExpectLinesAgreeWithReadOut(const CGeoRect& area, const std::set<int>& zones) {
        const QImage image = Draw(area);
        std::set<int> seen;
        for (int y = 0; y < kMap.Height(); ++y) {
            for (int x = 0; x < kMap.Width(); ++x) {
                // A band of 23 columns around the middle is skipped, where the areas in use have
                // their zone boundary.
                if (image.pixel(kMap.left + x, kMap.top + y) != kRed ||
                    std::abs(x - kMap.Width() / 2) < 12)
                    continue;
                const CGeoPoint point(area.left + area.Width() * x / kMap.Width(),
                                      area.top + area.Height() * y / kMap.Height());
                const UtmPoint utm = GeoToUtm(ToDisplayDatum(point), GetDisplayDatum());
                // The remainder is the signed distance to the nearest multiple of 1000: 541,990
                // gives -10 and passes, 541,500 is 500 off and fails. One of the two coordinates
                // being near is enough, as a pixel lies on a line of either direction. A pixel
                // spans about 9 m in these areas, so 20 m allows some two pixels of rounding.
                ASSERT_LT(std::min(std::abs(std::remainder(utm.easting, 1000)),
                                   std::abs(std::remainder(utm.northing, 1000))),
                          20)
                    << x << ", " << y;
                seen.insert(utm.zone);
            }
        }
        // Comparing the zones also catches an empty drawing, which would pass the loop without
        // testing a single pixel.
        EXPECT_EQ(seen, zones);
    }

    CKestPrefs m_prefs;
};

TEST_F(CoordinateGrid, UtmLinesAgreeWithTheReadOutOnBothSidesOfAZoneBoundary) {
    const test::TempFolder folder;
    // Every byte of the files is the same; LoadGrids must accept them before the loop below
    // switches datums.
    for (const char* name : {"AK_SHFT.KSP", "HI_SHFT.KSP", "USA_SHFT.KSP"})
        folder.Write(name, Bytes(162'578, 210));
    CDatumShifter shifter(FromPath(folder.Root()));
    CMagDeclination declination{QString()};
    // Declared after the shifter and the declination that it is given, and so destroyed before
    // them.
    const GeoContext context(shifter, declination);
    ASSERT_TRUE(shifter.LoadGrids());

    m_prefs.GridLatLon = 0;
    for (const int datum : {0, 1}) {
        m_prefs.DatumDisplay = datum;
        ExpectLinesAgreeWithReadOut(CGeoRect::FromDegrees(-120.04, 37.55, -119.96, 37.5), {10, 11});
    }
    // The antimeridian, where zone 60 meets zone 1. The loop has left DatumDisplay at 1 for this
    // one.
    ExpectLinesAgreeWithReadOut(CGeoRect::FromDegrees(-180.05, 52.05, -179.95, 52), {60, 1});
}

TEST_F(CoordinateGrid, TheGraticuleLiesOnWholeMinutesAndCanBeDottedOrBlack) {
    const CGeoRect area = CGeoRect::FromDegrees(-120.01, 37.51, -119.99, 37.495);
    const QImage solid = Draw(area);
    // The area is 1.2 minutes wide and 0.9 high, and holds one whole minute each way: 120° W and
    // 37° 30' N. That makes a line of 800 pixels and one of 600, less the pixel that they share.
    EXPECT_EQ(CountInk(solid, PixelRect::FromSize(solid.size())), 800 + 600 - 1);
    // The meridian falls at 50 + 400 = 450. Two columns are probed, so rounding to 449 passes too,
    // while the count of 50 demands a line one pixel wide.
    EXPECT_EQ(CountInk(solid, {449, 50, 451, 100}), 50);
    EXPECT_EQ(CountInk(solid, {50, 449, 100, 451}), 50);
    m_prefs.GridColor = 6;
    const QImage dotted = Draw(area, {.blackLines = true});
    // Dots leave about half of the solid line's 1399 pixels.
    EXPECT_NEAR(CountInk(dotted, kMap), 700, 10);
    EXPECT_FALSE(dotted.pixel(50, 449) == kRed || dotted.pixel(50, 450) == kRed);
}

TEST_F(CoordinateGrid, LabelsStayInTheMargins) {
    for (const int coordinateFormat : {1, 3}) {
        m_prefs.CoordDisplay = coordinateFormat;
        const QImage image = Draw(CGeoRect::FromDegrees(-120.04, 37.55, -119.96, 37.5),
                                  {.lines = false, .labels = true});
        // Shrunk by a pixel on each side, so ink on the map's very edge is tolerated.
        EXPECT_EQ(CountInk(image, kMap.Inflated(-1, -1)), 0);
        for (const PixelRect margin : {PixelRect{50, 0, 850, 44},
                                       {50, 656, 850, 700},
                                       {0, 50, 44, 650},
                                       {856, 50, 900, 650}}) {
            EXPECT_GT(CountInk(image, margin), 200);
        }
    }
}

TEST_F(CoordinateGrid, AbsurdSpacingsAndAreasAreHarmless) {
    for (const int latLon : {0, 1}) {
        m_prefs.GridLatLon = latLon;
        m_prefs.GridMeters = m_prefs.GridSeconds = 0;
        // A spacing of zero must draw nothing, and must not divide by zero or loop without end.
        EXPECT_EQ(CountInk(Draw(CGeoRect::FromDegrees(-121, 38, -119, 37)), kMap), 0);
        m_prefs.GridMeters = m_prefs.GridSeconds = 1;
        EXPECT_EQ(CountInk(Draw(CGeoRect::FromDegrees(-121, 38, -121, 38)), kMap), 0);
        // The spacing is still 1 here, over an area that reaches west of -180° and up to the pole;
        // something must be drawn all the same.
        EXPECT_GT(CountInk(Draw(CGeoRect::FromDegrees(-199, 90, -100, 40)), kMap), 0);
    }
}

TEST(UtmLabel, SetsTheKilometresApart) {
    const auto joined = [](const UtmLabel& label) {
        return (label.principal + "|" + label.small).toStdString();
    };
    // 4,312,000 splits into 43, 12 and 000: the 12 goes into the principal text and the rest into
    // the small text, with blanks where the other part stands. Below 1000 m, as in the last line,
    // no kilometre digits remain.
    EXPECT_EQ(joined(FormatUtmLabel(4'312'000, false)), "   12       N.|43     000m");
    EXPECT_EQ(joined(FormatUtmLabel(500'000, true)), "  00       E.|5     000m");
    EXPECT_EQ(joined(FormatUtmLabel(999, true)), "         E.|     999m");
}

}  // namespace
}  // namespace kest
