/*
 * Compiles areas of a sample world into quads, reads the results back and checks their grid,
 * pixels and elevations. For a GPS map, CompileGpsMap writes the file at path and reader opens it;
 * Open, ReadHeader and ReadIndex have to succeed in that order before a level or tile is looked
 * at. A viewer quad comes back as bytes in memory and is parsed by MapDataSection instead. Tile
 * and Mosaic decode stored tiles, so these checks compare pictures rather than encoded bytes.
 */
#include "views/compile/map_compiler.h"

#include <gmock/gmock.h>

#include "document/objects/kest_route.h"
#include "document/styles/kest_style_table.h"
#include "gps/zephra/zephra_driver.h"
#include "handheld/palmbridge/package/palm_conversion.h"
#include "imaging/image_codec.h"
#include "mapdata/exported_quad_reader.h"
#include "platform/services/qt_text.h"
#include "sampledata/world/terrain.h"
#include "support/application/application_fixture.h"
#include "support/failing_write.h"
#include "support/pictures/pictures.h"
#include "support/raster_map/raster_map_reader.h"
#include "views/compile/level_plan.h"

namespace kest {
namespace {

using testing::ElementsAre;

// West, north, east, south. Widened outward to sixteenths of a degree this becomes -95.5625,
// 37.0625, -95.375, 37, which is 12 by 4 tiles of 1/64 degree at the finest level.
const CGeoRect kArea = CGeoRect::FromDegrees(-95.55, 37.02, -95.38, 37.01);

RasterImage Decode(ByteSpan bytes) {
    RasterImage image;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and compiles only
    // in a void function. After a failure the caller still gets an image.
    EXPECT_FALSE(Failed(DecodeImage(bytes, image)));
    return image;
}

class MapCompilerTest : public test::ApplicationTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        // CompileGpsMap asks for map level 4 or 5, so the fixture starts at 5;
        // AFailureLeavesNoFile goes to 3 to be refused.
        GoTo(-95.5, 37, 5);
    }

    RasterImage Tile(int level, int column, int row) const {
        // Needs a reader whose header and index have been read. The size differs from tile to
        // tile, as the bytes are still encoded.
        Bytes bytes(reader.GetTileSize(level, column, row));
        EXPECT_TRUE(reader.ReadTile(level, column, row, bytes));
        return Decode(bytes);
    }

    /// A level's tiles side by side.
    RasterImage Mosaic(int level) const {
        const QuadLayer& tiles = reader.GetLevels()[level].tiles;
        RasterImage mosaic =
            test::MakeFlat(tiles.columns * tiles.tileWidth, tiles.rows * tiles.tileHeight, 24, 0);
        for (int row = 0; row < tiles.rows; ++row) {
            for (int column = 0; column < tiles.columns; ++column) {
                const RasterImage tile = Tile(level, column, row);
                // The canvas is sized from the layer's grid, so column 7, row 3 starts 7 tile
                // widths across and 3 tile heights down.
                mosaic.CopyArea(tile, tile.Bounds(), column * tiles.tileWidth,
                                row * tiles.tileHeight);
            }
        }
        return mosaic;
    }

    const Path path = data / "TRAIL.ksq";
    CExportedQuadReader reader;
};

TEST_F(MapCompilerTest, TheZephrasAreaIsWidenedToSixteenthsOfADegree) {
    // Edges move outward to the next sixteenth: 119.7 is 1915.2 sixteenths and goes to 1916, or
    // 119.75 west, while 37.65 is 602.4 sixteenths and goes down to 602, or 37.625.
    ASSERT_TRUE(
        CompileGpsMap(Map(), CGeoRect::FromDegrees(-119.7, 37.85, -119.4, 37.65), "TRAIL", path));
    ASSERT_TRUE(reader.Open(FromPath(path)) && reader.ReadHeader() && reader.ReadIndex());
    const std::vector<QuadLevel>& levels = reader.GetLevels();
    ASSERT_EQ(levels.size(), 2u);
    for (const QuadLevel& level : levels) {
        EXPECT_THAT((std::array{level.west, level.north, level.east, level.south}),
                    ElementsAre(-119.75, 37.875, -119.375, 37.625));
    }
    // The widened area is 0.375 by 0.25 degrees, or 24 by 16 tiles of 1/64 degree. The next level
    // doubles the side of a tile, which halves both counts.
    EXPECT_EQ(std::tuple(levels[0].tiles.columns, levels[0].tiles.rows, levels[1].tiles.columns,
                         levels[1].tiles.rows),
              std::tuple(24, 16, 12, 8));
    // The finest level comes first, so level numbers fall as the index rises.
    EXPECT_EQ(levels[0].number, 2);
    EXPECT_EQ(levels[1].number, 1);
    // 384 and 96 tiles make 480, and 1024 + 4 * 480 + 12 = 2956: the value at byte 1024 grows by
    // four for each tile.
    EXPECT_EQ(ByteReader(ByteSpan(test::ReadFile(path)).subspan(1024)).ReadU32(), 2956u);
    for (int level = 0; level < 2; ++level) {
        for (int row = 0; row < levels[level].tiles.rows; ++row) {
            for (int column = 0; column < levels[level].tiles.columns; ++column) {
                EXPECT_EQ(Tile(level, column, row).Width(), levels[level].tiles.tileWidth);
            }
        }
    }
}

TEST_F(MapCompilerTest, ObjectsLieInPlaceOnBothSidesOfABatch) {
    // Due north through the middle of tiles 7 and 8, in the last row.
    for (const double column : {7.5, 8.5}) {
        // Counted from the widened west edge, 7.5 tiles give -95.4453125, the middle of column 7.
        // The last row reaches from 37 to 37.015625, so a route up to 37.015 crosses the tile's
        // centre.
        const double longitude = -95.5625 + column / 64;
        CKestRoute* route = Doc().m_rootGroup.m_lstRoutes.Emplace(
            CGeoPoint::FromDegrees(longitude, 37), GetStyleTable().GetDefaultRouteStyle(), 1, 1);
        route->AddPoint(CGeoPoint::FromDegrees(longitude, 37.015), 1, 1);
    }
    const CGeoRect before = Map().GetCanvas().GetVisibleArea();
    ASSERT_TRUE(CompileGpsMap(Map(), kArea, "TRAIL", path));
    // Compiling has to leave the map's view as it found it.
    EXPECT_EQ(Map().GetCanvas().GetVisibleArea(), before);

    ASSERT_TRUE(reader.Open(FromPath(path)) && reader.ReadHeader() && reader.ReadIndex());
    EXPECT_EQ(reader.GetMapName(), "TRAIL");
    EXPECT_EQ(reader.GetTileCount(), 12 * 4 + 6 * 2);
    EXPECT_THAT(reader.GetLevels(), ElementsAre(testing::Field(&QuadLevel::number, 2),
                                                testing::Field(&QuadLevel::number, 1)));
    EXPECT_EQ(ByteReader(ByteSpan(test::ReadFile(path)).subspan(1024)).ReadU32(),
              1024u + 4 * 60 + 12);
    for (const int column : {7, 8}) {
        const RasterImage tile = Tile(0, column, 3);
        // The centre pixel has to show the red of the route. One drawn half a tile off would miss
        // it.
        const Rgba color = tile.GetColor(tile.Width() / 2, tile.Height() / 2);
        EXPECT_GT(RedOf(color) - GreenOf(color), 100) << column;
    }
}

TEST_F(MapCompilerTest, TheHandheldShowsEveryTileOfTheQuadInItsPlace) {
    ASSERT_TRUE(CompileGpsMap(Map(), kArea, "TRAIL", path));
    // Zero means success. The conversion reads the file just compiled, so the order of these two
    // calls matters.
    ASSERT_EQ(ZephraExportKSQ(path, data / "TRAIL.rmp", false, "KEST!", "VELLORA MAPS"), 0);
    const test::RasterMap map(test::ReadFile(data / "TRAIL.rmp"));
    ASSERT_TRUE(reader.Open(FromPath(path)) && reader.ReadHeader() && reader.ReadIndex());

    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        const QuadLevel& quad = reader.GetLevels()[level];
        const RasterImage expected = Mosaic(level);
        const test::RasterLayer layer = map.Layer("trail" + std::to_string(level + 1));
        // The handheld's tiles count from 180 W and 90 N, 256 pixels each.
        const auto [firstColumn, firstRow] = layer.tiles.begin()->first;
        // Pixels from 180 W to the quad's west edge, less those before the first tile. If a tile
        // were 0.02 degrees wide, -95.5625 would lie at 84.4375 / 0.02 * 256 = 1080800; column
        // 4221 starts at 1080576, so x would be 224.
        const int x =
            std::lround((quad.west + 180) / layer.tileWidth * 256) - long{256} * firstColumn;
        const int y =
            std::lround((90 - quad.north) / layer.tileHeight * 256) - long{256} * firstRow;
        RasterImage shown = test::MakeFlat(expected.Width(), expected.Height(), 24, 0);
        // Cuts the handheld's mosaic down to the quad's area, so that both pictures have the same
        // size and origin.
        shown.CopyArea(layer.Mosaic(), {x, y, x + shown.Width(), y + shown.Height()}, 0, 0);
        // Encoded twice, the pixels differ by about 2 to 5; a shift by one pixel gives over 10.
        EXPECT_LT(test::MeanDifference(shown, expected), 7);
    }
}

TEST_F(MapCompilerTest, ACompiledMapIsNeverDimmed) {
    // Sets the preference, has the application take it over and only then compiles. The picture
    // returned is the first tile of the last, coarsest set.
    const auto coarsest = [this](int dimming) {
        Prefs().DimUnavailable = dimming;
        App().UpdateDimUnavailableLevel();
        const std::optional<Bytes> quad =
            CompileViewerQuad(Map(), CGeoRect::FromDegrees(-95.51, 37.06, -95.49, 37), {160, 160});
        EXPECT_TRUE(quad);
        palmbridge::MapDataSection section;
        section.Parse(*quad);
        return Decode(section.TileSets().back()->images[0]);
    };
    const RasterImage undimmed = coarsest(0);
    const RasterImage dimmed = coarsest(1);
    // Shows that dimming was in force during the second compile; otherwise two equal pictures
    // would prove nothing.
    ASSERT_EQ(App().GetDimUnavailableLevel(), 5);
    EXPECT_LT(test::MeanDifference(dimmed, undimmed), 1);
}

TEST_F(MapCompilerTest, AFailureLeavesNoFile) {
    {
        // Writes fail for as long as this object lives, so the braces end that before the next
        // case.
        const test::FailingWrite fullDisk;
        EXPECT_FALSE(
            CompileGpsMap(Map(), CGeoRect::FromDegrees(-95.5, 37.01, -95.49, 37), "TRAIL", path));
    }
    EXPECT_FALSE(CompileGpsMap(Map(), CGeoRect::FromDegrees(10, 50, 11, 49), "TRAIL", path));
    GoTo(-95.5, 37, 3);
    prompts.Expect("Please zoom to map level 4 or 5");
    // The same area compiles at level 5 in the tests above, so the level alone causes this
    // refusal.
    EXPECT_FALSE(CompileGpsMap(Map(), kArea, "TRAIL", path));
    // One check serves all three failures, since they were given the same path.
    EXPECT_FALSE(exists(path));
}

TEST_F(MapCompilerTest, TheViewerGetsEveryLevelAndTheElevations) {
    Doc().m_nViewerMapWidth = 240;
    Doc().m_nViewerMapHeight = 320;
    const std::optional<Bytes> quad =
        CompileViewerQuad(Map(), CGeoRect::FromDegrees(-95.51, 37.06, -95.49, 37), {160, 160});
    ASSERT_TRUE(quad);
    const QuadHeader header = QuadHeader::Parse(std::span(*quad).first<QuadHeader::kSize>());
    palmbridge::MapDataSection section;
    section.Parse(*quad);

    const std::vector<palmbridge::ImageSet*> levels = section.TileSets();
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(std::pair(levels[0]->across, levels[0]->down), std::pair(3u, 8u));
    EXPECT_EQ(std::pair(levels[4]->width, levels[4]->height), std::pair(320u, 320u));

    // The area is the bright spot in the middle of the coarsest level, from pixel 125 on; what
    // lies around it is darkened.
    const RasterImage corner = Decode(levels[4]->images[0]);
    // Averages a square of 10 by 10 pixels whose corner lies on the diagonal at from. The square
    // at 140 is inside the area and the one at 100 outside it; a difference of 36 to 60 passes.
    const auto meanGrey = [&corner](int from) {
        constexpr int kSide = 10;
        int sum = 0;
        for (int y = from; y < from + kSide; ++y) {
            for (int x = from; x < from + kSide; ++x) sum += GreyOf(corner.GetColor(x, y));
        }
        return sum / (kSide * kSide);
    };
    EXPECT_NEAR(meanGrey(140) - meanGrey(100), 48, 12);

    // The first row was drawn long before the last.
    const RasterImage high = Decode(section.Elevation().images.at(0));
    const RasterImage low = Decode(section.Elevation().images.at(1));
    const QuadLevel& finest = header.levels[0];
    const auto meters = [&](int x, int y) {
        // One image holds the high byte and the other the low byte, with 0x8000 added so that
        // heights below zero fit: 0x83 and 0xE8 make 33768, less 32768 is 1000.
        return int(high.GetPixel(x, y) << 8 | low.GetPixel(x, y)) - 0x8000;
    };
    // Opposite corners are compared, so a flipped or shifted grid shows up as well as a wrong
    // height.
    EXPECT_NEAR(meters(0, 0), sample::ElevationAt({finest.west, finest.north}), 15);
    EXPECT_NEAR(meters(high.Width() - 1, high.Height() - 1),
                sample::ElevationAt({finest.east, finest.south}), 15);
}

}  // namespace
}  // namespace kest
