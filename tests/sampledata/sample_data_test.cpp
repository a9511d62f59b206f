/*
 * Opens the sample data with the program's own readers and holds the results against independent
 * answers: the terrain function of the sample world, known quad names and counts, and
 * gdaltransform. Tests that read files create a SampleDataFolder first, because the paths they
 * open are built from it. The last test needs no folder, as it asks the functions of the sample
 * world directly.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "geo/datum_shifter.h"
#include "geo/mag_declination.h"
#include "mapdata/catalog_manager.h"
#include "mapdata/catalog_tree.h"
#include "mapdata/elevation_tile.h"
#include "mapdata/map_image.h"
#include "mapdata/quad_reader.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "sampledata/world/hill_country.h"
#include "sampledata/world/roads.h"
#include "support/mapdata/fake_catalog_host.h"
#include "support/pictures/pictures.h"
#include "support/sample_data/sample_data_folder.h"

namespace kest::test {
namespace {

TEST(SampleData, EveryLevelHasTilesAndTheOneTerrain) {
    const SampleDataFolder data;
    for (const char* name : {"US1_MAP1", "US1_MAP2", "SAMPLE/G37095A1", "SAMPLE/C36095E1",
                             "SAMPLE/N37095A4", "AK1_MAP1", "HI1_MAP2"}) {
        SCOPED_TRACE(name);
        CQuadReader reader;
        ASSERT_TRUE(reader.Open(FromPath(data / "USMAPS" / name) + ".ksq"));
        const QuadLayer& layer = reader.GetMapLayer();
        // Rounding down keeps both indices inside the layer, even if it has a single column or
        // row: 1 * 3 / 4 is 0.
        const int column = layer.columns * 3 / 4;
        const int row = layer.rows * 2 / 3;
        CMapImage map;
        ASSERT_TRUE(map.LoadTileFromQuad(reader, column, row, 200, 300));
        EXPECT_EQ(map.GetSize(), PixelSize(200, 300));
        EXPECT_EQ(map.image.BitsPerPixel(), 24);
        // Columns count from 0, so this one is the first beyond the edge and has to be refused.
        EXPECT_FALSE(map.LoadTileFromQuad(reader, layer.columns, row, 200, 300));

        CElevationTile tile;
        ASSERT_TRUE(tile.Load(reader, column, row, true));
        EXPECT_TRUE(tile.HasRelief());
        const CGeoRect& bounds = reader.GetBounds();
        // Post 23, 7 lies 23/32 of a tile east and 7/32 south of the tile's north-west corner. The
        // tile's own column and row are added before dividing by the size of the layer, and 32.0
        // keeps the fraction from being cut to 0.
        const sample::Spot post{
            bounds.GetWest() + bounds.GetWidthDegrees() * (column + 23 / 32.0) / layer.columns,
            bounds.GetNorth() - bounds.GetHeightDegrees() * (row + 7 / 32.0) / layer.rows};
        // Posts are stored with kZeroMeters added, so it comes off before the comparison. The
        // tolerance leaves room for rounding to whole metres, which is off by up to 0.5.
        EXPECT_NEAR(tile.GetPost(23, 7) - CElevationTile::kZeroMeters, sample::ElevationAt(post),
                    0.501);
    }
}

TEST(SampleData, TheProgramFindsAMapOfEveryLevelAtTheStartWithoutAnyDisc) {
    const TempSettings settings;
    const SampleDataFolder data;
    FakeCatalogHost host;
    CKestPrefs prefs(host.GetDataPath(), host.GetDataPath());
    CCatalogManager catalogs(host, prefs);
    prefs.NotifyLoaded();
    // The lower 48 have ten quads, and Alaska and Hawaii two each.
    ASSERT_EQ(catalogs.LoadCatalogs(), 14);
    EXPECT_FALSE(catalogs.RefreshMountedDiscs());

    const CGeoRect start = CGeoRect::FromPoint(CGeoPoint::FromDegrees(-95.45, 37.05));
    const char* const kQuads[] = {"usmaps\\us1_map1.ksq", "usmaps\\us1_map2.ksq",
                                  "usmaps\\sample\\g37095a1.ksq", "usmaps\\sample\\c37095a1.ksq",
                                  "usmaps\\sample\\n37095a4.ksq"};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        // The catalog answers with backslashes and lower case, as kQuads has them, so ResolvePath
        // has to turn the path into a real one before the reader can open it.
        const std::string path = catalogs.CatalogTree.GetQuadPathAt(start, LevelFlag(level));
        EXPECT_THAT(path, testing::EndsWith(kQuads[level - 1]));
        CQuadReader reader;
        EXPECT_TRUE(reader.Open(FromPath(ResolvePath(path))));
        EXPECT_THAT(catalogs.GetDiscsForArea(level, start, true), testing::IsEmpty());
    }
    EXPECT_THAT(host.calls, testing::IsEmpty());
}

TEST(SampleData, DimmingSparesWhatHasDetailedMaps) {
    const SampleDataFolder data;
    CCatalogTree catalog;
    ASSERT_EQ(catalog.ScanDataFolder(FromPath(data.Root())), 14);
    for (int level = 1; level <= 5; ++level) {
        EXPECT_TRUE(catalog.FindLeafInRect(
            CGeoRect::FromPoint(CGeoPoint::FromDegrees(-95.45, 37.05)), LevelFlag(level)))
            << level;
    }

    // A pixel is 0.01 degree, and level 5 reaches from -95.625, 37.125 to -95.375, 36.875.
    CMapImage map;
    // Every channel starts at 0x64, which is 100, so testing red alone is enough below.
    map.image = MakeFlat(70, 70, 24, 0x646464);
    map.bounds = CGeoRect::FromDegrees(-95.835, 37.335, -95.135, 36.635);
    map.DimUnavailableAreas(catalog, 0);
    map.DimUnavailableAreas(catalog, 5);
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 70; ++x) {
            // The picture's west edge is -95.835, so level 5 starts at (95.835 - 95.625) / 0.01 =
            // 21 and ends before (95.835 - 95.375) / 0.01 = 46. The rows give the same numbers
            // from 37.335 downwards.
            const bool isMapped = x >= 21 && x < 46 && y >= 21 && y < 46;
            ASSERT_EQ(RedOf(map.image.GetColor(x, y)), isMapped ? 100 : 52) << x << "," << y;
        }
    }
}

TEST(SampleData, GridsGiveRealisticShiftsAndDeclinations) {
    const SampleDataFolder data;
    CDatumShifter shifter(FromPath(data.Root()) + "/");
    ASSERT_TRUE(shifter.LoadGrids());
    const std::tuple<double, double, const char*> kCases[] = {
        {-122.3, 47.6, "-8,160,176"}, {-149.9, 61.2, "-5,135,172"}, {-157.8, 21.3, "61,-285,-181"}};
    for (const auto& [longitude, latitude, offset] : kCases) {
        // The three offsets are the datum shift in metres along the earth-centred axes. The tool
        // prints longitude, latitude and height, and the height is left unread.
        std::istringstream judged(
            RunJudge(StringPrintf("echo %.3f %.3f | gdaltransform -s_srs '+proj=longlat "
                                  "+ellps=clrk66 +towgs84=%s' -t_srs '+proj=longlat +datum=WGS84'",
                                  longitude, latitude, offset)));
        sample::Spot expected;
        judged >> expected.longitude >> expected.latitude;
        CGeoPoint point = CGeoPoint::FromDegrees(longitude, latitude);
        ASSERT_TRUE(shifter.ShiftPoint(point, DatumShift::kToNad83));
        // In latitude 2e-5 degrees is about 2 metres, far less than the datum shift itself.
        EXPECT_NEAR(point.GetLongitude(), expected.longitude, 2e-5);
        EXPECT_NEAR(point.GetLatitude(), expected.latitude, 2e-5);
    }

    // Declination drifts over the years, so the model gets a fixed date instead of today's.
    CMagDeclination model(FromPath(data.Root()) + "/",
                          [] { return QDate(2010, 1, 2).startOfDay(); });
    ASSERT_TRUE(model.LoadRegion("US1"));
    // East is positive and west negative, so a lost sign fails at both places.
    EXPECT_NEAR(model.GetDeclination(CGeoPoint::FromDegrees(-122.3, 47.6)), 17, 3);
    EXPECT_NEAR(model.GetDeclination(CGeoPoint::FromDegrees(-71.1, 42.4)), -15, 5);
    ASSERT_TRUE(model.LoadRegion("AK1"));
    EXPECT_NEAR(model.GetDeclination(CGeoPoint::FromDegrees(-149.9, 61.2)), 18.5, 3);
}

TEST(SampleWorld, RoadsStayOutOfTheLakeAndRiversRunDownhill) {
    for (const sample::Road& road : sample::Roads()) {
        // A negative depth means dry ground. A spot right on the shore, at 0, fails too.
        for (const sample::Spot spot : road.line)
            ASSERT_LT(sample::GroundAt(spot).lakeDepth, 0) << road.name;
    }
    const sample::Stream& river = sample::Streams().front();
    const auto level = [&river](size_t i) {
        return sample::ElevationAt(sample::ToSpot(river[i].position));
    };
    constexpr double kHalfContour = 6;  // A side valley that runs close by lifts the bed a little.
    // Covers the middle half of the river and compares each tenth point with the one 50 further
    // on. With 400 points i runs from 100 to 290 and the farther point reaches 340; a river of at
    // least 200 points keeps that index in range.
    for (size_t i = river.size() / 4; i < river.size() * 3 / 4; i += 10)
        EXPECT_LT(level(i + 50), level(i) + kHalfContour) << i;
}

}  // namespace
}  // namespace kest::test
