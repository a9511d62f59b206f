/*
 * Pins down the two file formats beneath a raster map, byte for byte where the layout is fixed:
 * the container that joins named files, and the tile database with its index tree and numbered
 * data files. The layer fixture stores numbered tiles, closes the database and reads its files
 * back, so a test can look at raw index bytes or at decoded tiles.
 */
#include <gmock/gmock.h>

#include <numeric>
#include <random>

#include "handheld/quadraster/rmp_container_writer.h"
#include "handheld/quadraster/rmp_tile_database.h"
#include "platform/base/number_text.h"
#include "support/raster_map/raster_map_reader.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

using quadraster::RmpContainerWriter;
using quadraster::RmpTileDatabase;

TEST(RmpContainer, HasExactlyTheBytesThatTheHandheldReads) {
    const TempFolder folder;
    RmpContainerWriter writer(folder / "map.rmp", 2);
    // Names are held to eight characters and an extension of three. The refused entries don't use
    // up the two places given to the constructor.
    EXPECT_FALSE(writer.AddEntry("ninechars.a", folder.Write("a", "abc")));
    EXPECT_FALSE(writer.AddEntry("a.four", folder / "a"));
    ASSERT_TRUE(writer.AddEntry("Trail1.TLM", folder / "a"));
    ASSERT_TRUE(writer.AddEntry("b", folder.Write("b", "wxyz")));
    ASSERT_TRUE(writer.Close());
    // After 8 bytes of counts come two entries of 24 bytes: lower-case name, extension, offset and
    // size. Data starts at 0x58 = 88, and abc is padded to four bytes, so the second file starts
    // at 0x5C.
    EXPECT_EQ(ToHex(ReadFile(folder / "map.rmp")),
              "0200000002000000"
              "747261696C31000000746C6D000000005800000003000000"
              "620000000000000000000000000000005C00000004000000"
              "7433"
              "48414C564F52454E00000000000000000000000000000000000000000000"
              "616263007778797A"
              "48414C564F52454E0C60");
}

class RmpLayer : public testing::Test {
protected:
    /// Stores each number as the tile of column number / 80 and row number % 80.
    RasterLayer StoreAll(const std::vector<int>& numbers, uint32_t maxDataFileSize = 1 << 20) {
        RmpTileDatabase database(maxDataFileSize);
        EXPECT_TRUE(database.Create(folder / "layer", 0.5, 0.25));
        for (const int number : numbers) {
            EXPECT_TRUE(database.Store(number / 80, number % 80, AsBytes(std::to_string(number))));
            // Storing a place twice succeeds, but the first text must stay.
            EXPECT_TRUE(database.Store(number / 80, number % 80, AsBytes("again")));
        }
        EXPECT_TRUE(database.Close());
        for (const std::string& name : folder.Names()) files[name] = ReadFile(folder / name);
        return {files, "layer"};
    }
    static std::vector<int> Ascending(int count) {
        std::vector<int> numbers(count);
        std::iota(numbers.begin(), numbers.end(), 0);
        return numbers;
    }
    std::string IndexBytes(size_t offset, size_t count) {
        return ToHex(ByteSpan(files["layer.tlm"]).subspan(offset, count));
    }

    TempFolder folder;
    RasterFiles files;
};

TEST_F(RmpLayer, GrowsAndSplitsItsNodesAtTheFixedPlaces) {
    StoreAll({});
    EXPECT_EQ(files["layer.tlm"].size(), 8172u);

    const RasterLayer one = StoreAll({3 * 80 + 9});
    EXPECT_EQ(files["layer.tlm"].size(), 10164u);
    EXPECT_EQ(IndexBytes(256, 12), "01000000630000005C0F0000");
    // Column 3 and row 9 are followed by 0 and the tile's offset 4 in the data file, where its
    // length comes before its text 249.
    EXPECT_EQ(IndexBytes(4188, 24), "010000000100010003000000090000000000000004000000");
    EXPECT_EQ(ToHex(files["layer.a00"]), "0100000003000000323439");
    // Tiles are 0.5 by 0.25 degrees from 180 west and 90 north: column 3 starts at -180 + 1.5 and
    // row 9 at 90 - 2.25.
    EXPECT_THAT((std::array{one.west, one.north, one.east, one.south}),
                testing::ElementsAre(-178.5, 87.75, -178, 87.5));

    // A node holds 99 tiles, so the hundredth splits it: 49 stay, one moves to a new parent and 50
    // go to a new sibling, at 1992 bytes a node. The first freed slot must be blanked.
    StoreAll(Ascending(100));
    EXPECT_EQ(IndexBytes(4188, 8), "3100000031000100");
    EXPECT_EQ(IndexBytes(4188 + 8 + 49 * 16, 16), "0000000000000000FFFFFFFF00000000");
    EXPECT_EQ(IndexBytes(4188 + 1992, 8), "6400000001000000");
    EXPECT_EQ(IndexBytes(4188 + 2 * 1992, 8), "3200000032000100");
}

TEST_F(RmpLayer, FindsEveryTileInThreeLevelsAndOverAHundredDataFiles) {
    std::vector<int> numbers = Ascending(9000);
    for (const char* order : {"ascending", "shuffled"}) {
        SCOPED_TRACE(order);
        // A tile takes 4 bytes of length and up to 4 of text, so 9000 tiles need about 120 files
        // of 600 bytes, and the one after a99 is b00. Ascending order leaves 49 tiles in a split
        // node, hence some 180 nodes, more than one root can lead to.
        const RasterLayer layer = StoreAll(numbers, 600);
        EXPECT_EQ(layer.treeDepth, 3);
        ASSERT_EQ(layer.tiles.size(), numbers.size());
        for (const auto& [place, tile] : layer.tiles)
            ASSERT_EQ(AsText(tile), std::to_string(place.first * 80 + place.second));
        EXPECT_LE(files.at("layer.b00").size(), 600u);
        std::shuffle(numbers.begin(), numbers.end(), std::mt19937(1));
    }
}

}  // namespace
}  // namespace kest::test
