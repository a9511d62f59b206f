/*
 * Builds a whole quad file in memory and writes it out in one go. Images() makes the pictures
 * layer by layer: map tiles, then elevations, then relief. Write() describes the same layers in
 * the header, stores the pictures and appends the list of gaps. FeetAt() works out the same ground
 * by formula, for tests to compare with what is read from the file.
 */
#include "support/views/painted_quad.h"

#include <QBuffer>

#include "imaging/image_codec.h"
#include "mapdata/elevation_tile.h"
#include "mapdata/qimage_bridge.h"
#include "mapdata/quad_writer.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

// Indexed by level, so the 0 in front only fills the unused place; `level` must be from 1 to 5.
constexpr int kScaleOfLevel[] = {0, 4'000'000, 865'000, 250'000, 100'000, 24'000};
constexpr int kTilePixels = 16;
// One post on the west and one on the east edge of a tile are enough for an even slope.
constexpr int kPosts = 2;
constexpr uint8_t kReliefShade = 128;

Bytes Encode(const RasterImage& image, ImageFormat format) {
    Bytes bytes;
    if (Failed(EncodeImage(image, {.format = format, .quality = 100}, bytes)))
        throw std::runtime_error("cannot encode");
    return bytes;
}

Bytes MapTile(QRgb color) {
    QImage picture(kTilePixels, kTilePixels, QImage::Format_RGB32);
    picture.fill(color);
    RasterImage image;
    if (Failed(CopyFromQImage(picture, image))) throw std::bad_alloc();
    return Encode(image, ImageFormat::Jpeg);
}

/// The lowest byte of each value, for the west and the east posts.
Bytes PostImage(int west, int east) {
    RasterImage image;
    if (Failed(image.Allocate(kPosts, kPosts, 8))) throw std::bad_alloc();
    for (int row = 0; row < kPosts; ++row) {
        image.SetPixel(0, row, west & 0xFF);
        image.SetPixel(1, row, east & 0xFF);
    }
    return Encode(image, ImageFormat::Png);
}

std::vector<Bytes> Images(const PaintedQuad& quad) {
    const int cells = quad.columns * quad.rows;
    std::vector<Bytes> images;
    for (int cell = 0; cell < cells; ++cell) {
        // Since 37 and 256 have no common factor, the first 256 cells all get different reds. Cell
        // 1 gets 37, and cell 10, just below cell 0 in a quad of 10 columns, gets 370 % 256 = 114.
        const int red = quad.checkered ? cell * 37 % 256 : qRed(quad.color);
        images.push_back(MapTile(qRgb(red, qGreen(quad.color), qBlue(quad.color))));
    }
    if (!quad.hasElevations) return images;
    // Heights are whole metres, rounded down. With 10 columns, post 0 is at 1000 m, post 3 at 1300
    // m and post 10 at 2000 m.
    const auto post = [&](int column) {
        return CElevationTile::kZeroMeters + 1000 +
               column * PaintedQuad::kRiseMeters / quad.columns;
    };
    for (int cell = 0; cell < cells; ++cell) {
        // Cell 23 of a quad with 10 columns is in column 3, so it runs from 1300 m to 1400 m. Its
        // east post is the west post of the next tile, which leaves no step between them.
        const int west = post(cell % quad.columns);
        const int east = post(cell % quad.columns + 1);
        // Each height is split over two pictures, the higher byte first; they are PNG because a
        // lossy format would alter the heights.
        images.push_back(PostImage(west >> 8, east >> 8));
        images.push_back(PostImage(west, east));
    }
    // One relief picture for each cell, all alike. The default 200 cells thus make 200 + 400 + 200
    // = 800 pictures.
    images.insert(images.end(), cells, PostImage(kReliefShade, kReliefShade));
    return images;
}

}  // namespace

void PaintedQuad::Write(const Path& path) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CQuadWriter writer(buffer);
    writer.SetDefaults();
    QuadHeader& header = writer.header;
    header.mapName = FromPath(path.stem());
    header.datum = datum;
    header.scale = kScaleOfLevel[level];
    header.levelCount = 1;
    header.levels[0] = {bounds.GetWest(),
                        bounds.GetNorth(),
                        bounds.GetEast(),
                        bounds.GetSouth(),
                        {".jpg", 24, 1, columns, rows, kTilePixels, kTilePixels}};
    header.elevation =
        hasElevations ? QuadLayer{".png", 8, 2, columns, rows, kPosts, kPosts} : QuadLayer{};
    header.relief =
        hasElevations ? QuadLayer{".png", 8, 1, columns, rows, kPosts, kPosts} : QuadLayer{};

    const std::vector<Bytes> images = Images(*this);
    // The number of pictures sets where the data begins, so all of them are made before the first
    // is written.
    writer.nextDataOffset = QuadHeader::DataOffsetFor(std::ssize(images));
    for (const Bytes& image : images) writer.WriteTile(image);
    header.rectListTag = "RECTLIST";
    header.rectListOffset = static_cast<uint32_t>(writer.nextDataOffset);
    header.rectListSize = static_cast<uint32_t>(gaps.size() * sizeof(CGeoRect));
    // Written after the tiles, because only then is the offset of the rectangle list known.
    writer.WriteHeader();
    writer.WriteTileIndex();

    CreateFolders(path.parent_path());
    WriteFile(path,
              BytesOf(buffer.data() + ToByteArray(AsBytes(gaps.data(), header.rectListSize))));
}

double PaintedQuad::FeetAt(CGeoPoint point) const {
    // Only the longitude counts. At -119.5, the middle of the default bounds, this is 1500 m, or
    // about 4921 feet.
    return (1000 +
            kRiseMeters * (point.GetLongitude() - bounds.GetWest()) / bounds.GetWidthDegrees()) *
           kFeetPerMeter;
}

bool IsNear(QRgb a, QRgb b) {
    // The channel that differs most decides: a red of 100 is near 103 but not 104. Alpha is
    // ignored.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))}) <= 3;
}

}  // namespace kest::test
