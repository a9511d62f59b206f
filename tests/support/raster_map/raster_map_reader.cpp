/*
 * Parses a raster map and rebuilds its pictures, throwing at the first thing out of place.
 * RasterMap splits the container into named files; RasterLayer reads the index and data files of
 * one layer, and TreeWalk follows the index tree to fill `tiles`, which Mosaic and ColorAt decode.
 * The readers move forward with each read and && evaluates from left to right, so the order of the
 * checks is the order of the fields.
 */
#include "support/raster_map/raster_map_reader.h"

#include <cmath>
#include <stdexcept>

#include "platform/base/byte_reader.h"
#include "platform/base/number_text.h"
#include "support/pictures/pictures.h"

namespace kest::test {
namespace {

constexpr int kTilePixels = 256;
constexpr uint32_t kIndexArea = 256;
// An index node: its subtree's tile count, key count and leaf flag, then room for kMaxKeys keys
// and one child offset more.
constexpr size_t kMaxKeys = 99;
// Column, row, data file number and offset, 4 bytes each, as TakeTile reads them. A whole node
// takes 8 + 99 * 16 + 100 * 4 = 1992 bytes.
constexpr size_t kKeySize = 16;
constexpr size_t kChildSize = 4;
constexpr size_t kNodeSize = 8 + kMaxKeys * kKeySize + (kMaxKeys + 1) * kChildSize;

void Require(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(std::string("raster map: bad ") + what);
}

// The words 0x1234 and 0x00FF give 0x12CB. Blocks of even length can be summed apart and combined
// by XOR, as RasterMap does.
uint16_t XorOfWords(ByteSpan bytes) {
    uint16_t sum = 0;
    for (ByteReader in(bytes); !in.AtEnd();) sum ^= in.ReadU16();
    return sum;
}

bool AllZero(ByteSpan bytes) {
    return std::ranges::all_of(bytes, [](uint8_t byte) { return byte == 0; });
}

struct TreeWalk {
    /// Visits the keys in order and returns how many the subtree holds.
    uint32_t Visit(uint32_t offset, int depth) {
        ByteReader in(index);
        in.Seek(kIndexArea + offset);
        const uint32_t subtreeSize = in.ReadU32();
        const uint32_t keyCount = in.ReadU16();
        const bool isLeaf = in.ReadU16() == 1;
        ByteReader keys = in.ReadBlock(kMaxKeys * kKeySize);
        ByteReader children = in.ReadBlock((kMaxKeys + 1) * kChildSize);
        // A node other than the root needs at least 49 of its 99 keys. The depth limit also ends a
        // walk whose offsets form a loop.
        Require(in.Ok() && depth < 8 && keyCount <= kMaxKeys && keyCount >= (depth == 1 ? 1 : 49),
                "node");
        // The first leaf reached sets the depth that later leaves must match.
        if (isLeaf && layer.treeDepth == 0) layer.treeDepth = depth;
        Require(!isLeaf || depth == layer.treeDepth, "balance");

        uint32_t found = keyCount;
        // Child 0 comes before key 0, and the last child after the last key. A root with 1 key and
        // two leaves of 49 counts 1 + 49 + 49 = 99.
        for (uint32_t i = 0; i <= keyCount; ++i) {
            const uint32_t child = children.ReadU32();
            Require(isLeaf == (child == 0), "child");
            if (!isLeaf) found += Visit(child, depth + 1);
            if (i < keyCount) TakeTile(keys);
        }
        Require(found == subtreeSize && AllZero(children.Rest()), "subtree count");
        return found;
    }

    void TakeTile(ByteReader& key) {
        const std::pair place{key.ReadI32(), key.ReadI32()};
        // Pairs compare by column, then row, so {3, 9} comes before {4, 0}. Strictly less also
        // refuses a tile that occurs twice.
        Require(layer.tiles.empty() || layer.tiles.rbegin()->first < place, "key order");
        ByteReader data(dataFiles.at(key.ReadU32()));
        data.Seek(key.ReadU32());
        layer.tiles[place] = data.ReadBytes(data.ReadU32());
        Require(data.Ok(), "tile record");
    }

    RasterLayer& layer;
    ByteSpan index;
    std::vector<ByteSpan> dataFiles;
};

}  // namespace

RasterLayer::RasterLayer(const RasterFiles& files, const std::string& name) {
    TreeWalk walk{*this, files.at(name + ".tlm")};
    ByteReader in(walk.index);
    Require(in.ReadU32() == 1, "index version");
    const uint32_t tileCount = in.ReadU32();
    Require(in.ReadU16() == kTilePixels && in.ReadU16() == kTilePixels, "tile size");
    uint32_t storedCount = 0;
    for (int count = in.ReadI32(), i = 0; i < count; ++i) {
        // File 0 ends in .a00, file 105 in .b05.
        walk.dataFiles.push_back(files.at(name + StringPrintf(".%c%02d", 'a' + i / 100, i % 100)));
        storedCount += ByteReader(walk.dataFiles.back()).ReadU32();
    }
    for (double* degrees : {&tileHeight, &tileWidth, &west, &north, &east, &south})
        *degrees = in.ReadDouble();
    // The file stores latitudes with the sign turned: 47.5 north is -47.5.
    north = -north;
    south = -south;
    Require(AllZero(in.ReadSpan(88)) && in.ReadU32() == kIndexArea && in.ReadU32() == in.Size() &&
                AllZero(in.ReadSpan(96)),
            "index header");
    Require(in.ReadU32() == 1 && in.ReadU32() == kMaxKeys, "index record");
    Require(in.Size() > 2 * kNodeSize && AllZero(walk.index.last(2 * kNodeSize)), "spare nodes");
    // Offset 0 means that there is no tree, which passes only with a tile count of 0.
    if (const uint32_t root = in.ReadU32()) walk.Visit(root, 1);
    Require(tiles.size() == tileCount && storedCount == tileCount, "tile count");
}

RasterImage RasterLayer::Mosaic() const {
    Require(!tiles.empty(), "layer without tiles");
    // The first and last key are opposite corners when the tiles fill a rectangle. Columns 10 to
    // 12 and rows 5 to 6 make 768 by 512 pixels; a gap keeps the fill colour.
    const auto [left, top] = tiles.begin()->first;
    const auto [right, bottom] = tiles.rbegin()->first;
    RasterImage mosaic =
        MakeFlat((right - left + 1) * kTilePixels, (bottom - top + 1) * kTilePixels, 24, 0xFF00FF);
    for (const auto& [place, jpeg] : tiles) {
        const RasterImage tile = Decoded(jpeg);
        Require(DetectImageFormat(jpeg) == ImageFormat::Jpeg && tile.Width() == kTilePixels &&
                    tile.Height() == kTilePixels,
                "tile");
        mosaic.CopyArea(tile, tile.Bounds(), (place.first - left) * kTilePixels,
                        (place.second - top) * kTilePixels);
    }
    return mosaic;
}

Rgba RasterLayer::ColorAt(double longitude, double latitude) const {
    // Columns count east from longitude -180, rows south from latitude 90. With tiles 0.5 degrees
    // wide, longitude 10.125 gives 190.125 / 0.5 = 380.25: column 380, pixel 0.25 * 256 = 64.
    const double x = (longitude + 180) / tileWidth;
    const double y = (90 - latitude) / tileHeight;
    const auto within = [](double position) {
        return static_cast<int>((position - std::floor(position)) * kTilePixels);
    };
    return Decoded(tiles.at({std::floor(x), std::floor(y)})).GetColor(within(x), within(y));
}

RasterMap::RasterMap(ByteSpan container) {
    ByteReader in(container);
    const uint32_t count = in.ReadU32();
    Require(in.ReadU32() == count, "entry count");
    // An entry has 9 + 7 bytes of name, then 4 each for offset and length.
    ByteReader directory = in.ReadBlock(size_t{24} * count);
    Require(in.ReadU16() == XorOfWords(directory.Rest()), "directory checksum");
    Require(in.ReadText(8) == "HALVOREN" && AllZero(in.ReadSpan(22)), "header");

    uint16_t checksum = 0;
    while (!directory.AtEnd()) {
        const std::string stem = directory.ReadFixedText(9);
        names.push_back(stem + "." + directory.ReadFixedText(7));
        // Entries must lie end to end, in the order of the directory.
        Require(directory.ReadU32() == in.Position(), "entry offset");
        const size_t length = directory.ReadU32();
        // A zero byte fills up an odd length, such as 5 to 6. It is part of the checksummed words
        // but not of the file.
        const ByteSpan padded = in.ReadSpan(length + length % 2);
        Require(in.Ok() && AllZero(padded.subspan(length)), "entry length");
        files[names.back()] = ToBytes(padded.first(length));
        checksum ^= XorOfWords(padded);
    }
    Require(in.ReadText(8) == "HALVOREN" && in.ReadU16() == checksum && in.Ok() && in.AtEnd(),
            "trailer");
}

}  // namespace kest::test
