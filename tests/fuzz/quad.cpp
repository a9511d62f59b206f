// A quad, as the map list and the map canvas open it and read its tiles, and as the handheld's
// map export reads back one that it compiled.

#include <algorithm>

#include "fuzz/fuzz_input.h"
#include "mapdata/exported_quad_reader.h"
#include "mapdata/quad_reader.h"
#include "platform/services/qt_text.h"

namespace {

// The canvas reads the tiles in view; a corner of the grid reaches every kind of offset.
constexpr int kCorner = 3;
// A gap in the map is four 32-bit edges.
constexpr size_t kRectSize = 16;

void ExpectInFile(const kest::Bytes& image, size_t fileSize) {
    kest::fuzz::Expect(image.size() <= fileSize, "no image larger than the file");
}

void ReadTiles(const kest::CQuadReader& quad, size_t fileSize) {
    const kest::QuadLayer& map = quad.GetMapLayer();
    for (int row = 0; row < std::min(map.rows, kCorner); ++row) {
        for (int column = 0; column < std::min(map.columns, kCorner); ++column) {
            ExpectInFile(quad.ReadMapTile(column, row), fileSize);
            ExpectInFile(quad.ReadElevationImage(column, row, 0), fileSize);
            ExpectInFile(quad.ReadElevationImage(column, row, 1), fileSize);
            ExpectInFile(quad.ReadReliefImage(column, row), fileSize);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = kest::FromPath(kest::fuzz::WriteInput({data, size}, "n37095a1.ksq"));
    kest::CQuadReader quad;
    if (quad.Open(path) && quad.ReadHeader()) {
        kest::fuzz::Expect(quad.GetRectList().size() * kRectSize <= size,
                           "no more gaps than the file has room for");
        ReadTiles(quad, size);
    }

    kest::CExportedQuadReader exported;
    if (exported.Open(path) && exported.ReadHeader() && exported.ReadIndex()) {
        int column = 0, row = 0;
        exported.FindTile(0, -95.5, 37.5, column, row);
        kest::Bytes tile(std::max(exported.GetTileSize(0, 0, 0), 0));
        exported.ReadTile(0, 0, 0, tile);
    }
    exported.Describe();
    return 0;
}
