/*
 * Cuts pictures into tiles and serves them to ImportKSQ through callbacks. SourceLevel cuts and
 * encodes beforehand; Import points `importing` at its own object, where the callbacks look up
 * levels and tiles and record the progress. As they share that one pointer, only one import can
 * run at a time.
 */
#include "support/raster_map/raster_map_source.h"

#include "platform/base/scope_guard.h"
#include "platform/base/text_encoding.h"
#include "support/pictures/pictures.h"

namespace kest::test {
namespace {

RasterMapSource* importing = nullptr;  // The callbacks have no argument for it.

int GetLevelHeader(int level, RmpLevelHeader* header) {
    const std::optional<SourceLevel>& source = importing->levels.at(level);
    if (source) *header = source->header;
    return source.has_value();
}

int GetTileSize(int level, int column, int row, int* size) {
    const auto& tiles = importing->levels.at(level)->tiles;
    const auto tile = tiles.find({column, row});
    // A missing tile is answered with 0 and leaves `size` as it was.
    if (tile != tiles.end()) *size = static_cast<int>(tile->second.size());
    return tile != tiles.end();
}

int GetTileData(int level, int column, int row, void* buffer) {
    std::ranges::copy(importing->levels.at(level)->tiles.at({column, row}),
                      static_cast<uint8_t*>(buffer));
    ++importing->tilesFetched;
    return 1;
}

int Progress(double percent, int state) {
    importing->progress.emplace_back(percent, state);
    return 0;
}

}  // namespace

SourceLevel::SourceLevel(const RasterImage& picture, const RmpLevelHeader& given,
                         const EncodeOptions& encoding)
    : header(given) {
    // Only whole tiles count: a width of 1000 at 256 gives 3 columns, and the last 232 pixels are
    // left out.
    header.columns = picture.Width() / header.tileWidth;
    header.rows = picture.Height() / header.tileHeight;
    RasterImage tile = MakeFlat(header.tileWidth, header.tileHeight, 24, 0);
    for (int row = 0; row < header.rows; ++row) {
        for (int column = 0; column < header.columns; ++column) {
            // Shifts the whole picture so that the wanted part lands on the tile: for column 2 at
            // 256 it starts at x = -512, which brings pixels 512 to 767 into view.
            tile.CopyArea(picture, picture.Bounds(), -column * header.tileWidth,
                          -row * header.tileHeight);
            tiles[{column, row}] = Encoded(tile, encoding);
        }
    }
}

int RasterMapSource::Import(const Path& outputPath, const char* product, const char* provider) {
    const ScopedValue active(importing, this);
    RmpLevelInfo info{static_cast<int32_t>(levels.size())};
    SetFieldText(info.outputPath, outputPath.native());
    return ImportKSQ(&info, GetLevelHeader, GetTileSize, GetTileData, Progress, product, provider);
}

}  // namespace kest::test
