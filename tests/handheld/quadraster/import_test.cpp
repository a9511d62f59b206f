/*
 * Imports made-up map levels into a raster map file and reads the result back to check its
 * entries, texts, coordinates, pixels and progress reports. The source object plays the caller: it
 * supplies level headers and tiles, counts fetches and collects progress. Import packs its layer
 * and support files into one .rmp in the test folder, so the tests also look at what else is left
 * there, above all after a failure.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "handheld/quadraster/rmp_level_geometry.h"
#include "support/damage.h"
#include "support/failing_write.h"
#include "support/pictures/pictures.h"
#include "support/raster_map/raster_map_reader.h"
#include "support/raster_map/raster_map_source.h"
#include "support/settable_clock.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A level of one quadrangle, with two by three tiles.
SourceLevel Quadrangle(int tileSize) {
    return {MakePicture(2 * tileSize, 3 * tileSize),
            {.east = -122.375,
             .north = 38,
             .south = 37.875,
             .west = -122.5,
             .tileHeight = tileSize,
             .tileWidth = tileSize}};
}

class Quadraster : public testing::Test {
protected:
    int Import() { return source.Import(folder / "Trail"); }
    RasterMap Result(const std::string& name = "Trail.rmp") {
        return RasterMap(ReadFile(folder / name));
    }

    // The second level is the finer one, 300 x 450 pixels over the same area as 80 x 120, so
    // packing the finest first has to reverse the order.
    RasterMapSource source{{Quadrangle(40), Quadrangle(150)}};
    TempFolder folder;
};

TEST_F(Quadraster, PacksTheLevelsFinestFirstAndLeavesOnlyTheMap) {
    SettableClock clock;
    clock.SetWallTime({2026, 12, 20, 11});
    // Leftovers under the names of the working files must be replaced whole: a file merely
    // overwritten from its start would keep a tail of x.
    folder.Write("Trail1.tlm", "left by a run that was cut short");
    folder.Write("Trail1.a00", std::string(100000, 'x'));
    ASSERT_EQ(Import(), kRmpOk);

    EXPECT_THAT(folder.Names(), ElementsAre("Trail.rmp"));
    const RasterMap map = Result();
    EXPECT_THAT(map.names, ElementsAre("rmp.ini", "trail2.tlm", "trail2.a00", "trail1.tlm",
                                       "trail1.a00", "cvg_map.msf", "bmp2bit.ics", "bmp4bit.ics"));
    EXPECT_EQ(map.Text("rmp.ini"), "[T_Layers]\r\n0=Trail2\r\n1=Trail1\r\n");
    EXPECT_THAT(map.Text("trail1.a00"), testing::Not(HasSubstr("xxxxxxxx")));
    EXPECT_THAT(map.Text("cvg_map.msf"), HasSubstr("FEATURE_SET=\r\nLAYER_COUNT=2\r\n"));
    // Latitudes are written negated, north before south.
    EXPECT_THAT(
        map.Text("cvg_map.msf"),
        testing::EndsWith(
            "IMAGE_BB=-122.500000 -122.375000 -38.000000 -37.875000\r\nIMG_NAME=Trail.rmp\r\n"
            "IMG_DATE=12/20/2026\r\nMSF_CREATIONDATE=12/20/"
            "2026\r\nPROVIDER=Vellora\r\nPRODUCT=KEST!\r\n"));
    const RasterLayer fine = map.Layer("trail2");
    EXPECT_THAT((std::array{fine.west, fine.north, fine.east, fine.south}),
                ElementsAre(-122.5, 38, -122.375, 37.875));
    // The picture's red grows eastwards and its green southwards: (-122.4 + 122.5) / 0.125 = 0.8
    // and (38 - 37.975) / 0.125 = 0.2. The margin of 5 allows for JPEG loss.
    EXPECT_NEAR(RedOf(fine.ColorAt(-122.4, 37.9)), 255 * 0.8, 5);
    EXPECT_NEAR(GreenOf(fine.ColorAt(-122.4, 37.975)), 255 * 0.2, 5);

    EXPECT_EQ(source.progress.size(), fine.tiles.size() + map.Layer("trail1").tiles.size() + 1);
    EXPECT_TRUE(std::ranges::is_sorted(source.progress));
    EXPECT_EQ(source.progress.front().second, kRmpProgressWorking);
    EXPECT_THAT(source.progress.back(), testing::Pair(100, kRmpProgressDone));
}

TEST_F(Quadraster, CutsPixelsAnewOnTheGlobalGridAndLeavesOnlyMissingTilesBlack) {
    struct Case {
        double x, y;  // The level's corner in pixels of the global grid.
        int tileWidth, tileHeight, columns, rows;
        int firstColumn, firstRow, outputColumns, outputRows;
    };
    // The first output tile is the rounded corner divided by 256, rounded down: 51199.9 becomes
    // 51200 and so column 200, and -300 lies in column -2, where cutting towards zero would give
    // -1. The first case is 256 pixels wide but starts 100 pixels into a tile, so it needs two
    // columns.
    constexpr Case kCases[] = {
        {51300, 45056, 256, 256, 1, 1, 200, 176, 2, 1},
        {51199.9, 45055.6, 256, 256, 2, 2, 200, 176, 2, 2},
        {51231, 44999.6, 205, 97, 3, 5, 200, 175, 3, 3},
        {-300, 45001, 600, 300, 2, 2, -2, 175, 6, 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.x);
        RasterImage picture = MakePicture(c.columns * c.tileWidth, c.rows * c.tileHeight);
        // A global pixel is 0.002 degrees wide and 0.001 high, counted from 180 west and 90 north.
        const double west = c.x * 0.002 - 180, north = 90 - c.y * 0.001;
        source = {{SourceLevel(picture, {.east = west + picture.Width() * 0.002,
                                         .north = north,
                                         .south = north - picture.Height() * 0.001,
                                         .west = west,
                                         .tileHeight = c.tileHeight,
                                         .tileWidth = c.tileWidth})}};
        // Takes out the tile in column 0, row 1, if the level has a second row, and blackens its
        // place in the expected picture.
        if (source.levels[0]->tiles.erase({0, 1})) {
            picture.SetArea({0, c.tileHeight, c.tileWidth, 2 * c.tileHeight});
            picture.Fill(0);
        }
        ASSERT_EQ(Import(), kRmpOk);
        // A source tile that touches several output tiles is still fetched once.
        EXPECT_EQ(source.tilesFetched, source.levels[0]->tiles.size());

        const RasterLayer layer = Result().Layer("trail1");
        EXPECT_THAT(layer.tiles.begin()->first, testing::Pair(c.firstColumn, c.firstRow));
        RasterImage expected = MakeFlat(256 * c.outputColumns, 256 * c.outputRows, 24, 0);
        // Places the level within its first output tile: for the first case 51300 - 256 * 200 =
        // 100 across and 0 down.
        expected.CopyArea(picture, picture.Bounds(), std::lround(c.x) - long{256} * c.firstColumn,
                          std::lround(c.y) - long{256} * c.firstRow);
        // The same pixels give the same JPEG, so a shift of one pixel shows.
        const SourceLevel reference(expected, {.tileHeight = 256, .tileWidth = 256},
                                    {.format = ImageFormat::Jpeg, .quality = 75});
        ASSERT_EQ(layer.tiles.size(), reference.tiles.size());
        for (const auto& [place, jpeg] : reference.tiles) {
            EXPECT_TRUE(layer.tiles.at({c.firstColumn + place.first, c.firstRow + place.second}) ==
                        jpeg);
        }
        EXPECT_LT(MeanDifference(layer.Mosaic(), expected), 3);
    }
}

TEST_F(Quadraster, SkipsRepeatedLevelsAndEndsAtARefusedOne) {
    // The third level repeats the first: it gets no layer of its own, though LAYER_COUNT includes
    // it.
    source.levels = {Quadrangle(20), Quadrangle(30), Quadrangle(20)};
    ASSERT_EQ(source.Import(folder / "Trail", "Hikes", "Us"), kRmpOk);
    EXPECT_EQ(Result().Text("rmp.ini"), "[T_Layers]\r\n0=Trail2\r\n1=Trail1\r\n");
    EXPECT_THAT(
        Result().Text("cvg_map.msf"),
        testing::AllOf(HasSubstr("LAYER_COUNT=3"), HasSubstr("PROVIDER=Us\r\nPRODUCT=Hikes")));
    EXPECT_EQ(source.progress.back().first, 100);

    // A refused level, even after a good one, ends the import before a tile is fetched. The map is
    // still written, with no layers and with bounds that no level has narrowed.
    for (const std::vector<std::optional<SourceLevel>>& levels :
         {std::vector<std::optional<SourceLevel>>{Quadrangle(20), std::nullopt, Quadrangle(30)},
          {std::nullopt}}) {
        source = {levels};
        ASSERT_EQ(Import(), kRmpOk);
        EXPECT_EQ(Result().Text("rmp.ini"), "[T_Layers]\r\n");
        EXPECT_THAT(Result().Text("cvg_map.msf"),
                    HasSubstr("IMAGE_BB=1000.000000 -1000.000000 1000.000000 -1000.000000"));
        EXPECT_EQ(source.tilesFetched, 0u);
    }
}

TEST_F(Quadraster, FitsLayerNamesToTheDirectory) {
    source.levels.pop_back();
    // A layer name is the file name plus the level number, held to eight characters: Yosemite1 has
    // nine and becomes yosemi~1, while the last name has eight once its accented letter is the
    // single byte F1. A dot inside the name turns into an underscore.
    const std::pair<std::string, std::string> kCases[] = {{"Yosemite", "yosemi~1.tlm"},
                                                          {"Mt. Hood", "mt_ ho~1.tlm"},
                                                          {"Ca\u00f1on 7", "ca\xF1on 71.tlm"}};
    for (const auto& [name, entry] : kCases) {
        ASSERT_EQ(source.Import(folder / (name + ".rmp")), kRmpOk);
        EXPECT_EQ(Result(name + ".rmp").names[1], entry);
    }
    source.levels.clear();
    // Tile sizes 4 to 13 make ten levels, so the last number needs two digits. That import fails
    // and adds no file to those of the three cases.
    for (int tileSize = 4; tileSize < 14; ++tileSize) source.levels.push_back(Quadrangle(tileSize));
    EXPECT_EQ(source.Import(folder / "Sevench"), kRmpErrorContainer);
    EXPECT_EQ(folder.Names().size(), std::size(kCases));
}

TEST_F(Quadraster, RefusesBadInputAndLeavesNoFiles) {
    // This reference ends with the assignment to `levels` further down and must not be used after
    // it.
    Bytes& tile = source.levels[0]->tiles[{1, 2}];
    // One pixel narrower than the header says, which is refused although the picture itself is
    // whole.
    const Bytes good = std::exchange(tile, Encoded(MakePicture(39, 40)));
    EXPECT_EQ(Import(), kRmpErrorSourceTile);
    EXPECT_EQ(source.progress.back().second, kRmpProgressFailed);
    ForEachTruncation(
        ByteSpan(good).first(good.size() / 2),
        [&](const Bytes& damaged) {
            tile = damaged;
            EXPECT_EQ(Import(), kRmpErrorSourceTile);
        },
        10);

    // Each fault goes into a fresh level, so none hides behind another. INT32_MAX columns of 8
    // pixels overflow 32 bits, and NAN makes every ordered comparison false.
    const std::function<void(RmpLevelHeader&)> kFaults[] = {
        [](auto& header) { header.rows = 0; }, [](auto& header) { header.tileWidth = -40; },
        [](auto& header) { header.columns = INT32_MAX; },
        [](auto& header) { header.east = header.west; }, [](auto& header) { header.north = NAN; }};
    for (const auto& spoil : kFaults) {
        source.levels = {Quadrangle(8)};
        spoil(source.levels[0]->header);
        EXPECT_EQ(Import(), kRmpErrorTileOutput);
    }
    EXPECT_TRUE(folder.Names().empty());
}

// Pixel and tile numbers of a level stay below 2^29, so that their sums fit 32 bits.
TEST(RmpLevelGeometry, ALevelIsAtMost2To29PixelsEachWay) {
    using quadraster::kTileSize, quadraster::RmpLevelGeometry;
    // With tiles of 256 pixels, 2^21 columns make exactly 2^29 pixels; one more column is refused.
    for (const auto& [columns, placed] :
         {std::pair{1 << 21, true}, {(1 << 21) + 1, false}, {INT32_MAX, false}}) {
        RmpLevelHeader header{.east = -119, .north = 38, .south = 37, .west = -120};
        header.rows = 1;
        header.columns = columns;
        header.tileHeight = header.tileWidth = kTileSize;
        const std::optional<RmpLevelGeometry> geometry = RmpLevelGeometry::FromHeader(header);
        ASSERT_EQ(geometry.has_value(), placed) << columns;
        if (placed) {
            EXPECT_EQ(geometry->across.pixels, 1 << 29);
        }
    }
}

TEST_F(Quadraster, AFailureToWriteKeepsWhatWasThere) {
    EXPECT_EQ(source.Import(folder / "missing/Trail"), kRmpErrorSupportFile);
    // A support file's name that is already taken stops the import, unlike the leftover layer
    // files in the first test, which are replaced.
    const Path inTheWay = folder.Write("bmp4bit.ics", "mine");
    EXPECT_EQ(Import(), kRmpErrorSupportFile);
    EXPECT_EQ(ReadText(inTheWay), "mine");
    std::filesystem::remove(inTheWay);

    folder.Write("Trail.rmp", "the old map");
    // After a failed write the old map must be whole and alone in the folder, so the new one may
    // take its place only once complete.
    ForEachFailingWrite([this] { return Import() == kRmpOk; },
                        [this] {
                            EXPECT_THAT(folder.Names(), ElementsAre("Trail.rmp"));
                            EXPECT_EQ(ReadText(folder / "Trail.rmp"), "the old map");
                        });
    EXPECT_EQ(Result().names.size(), 8u);
}

}  // namespace
}  // namespace kest::test
