/*
 * Makes the map quads of the sample world, each with tiles of map picture, elevation and relief.
 * For each series MakeSheet prepares one sheet that spans its quads. EncodeRow then paints and
 * encodes one row of tiles at a time into the quad's cells, and WriteQuad puts the finished cells
 * into a file. Sheets and rows are made in parallel, each into its own place in vectors that were
 * sized beforehand, and writing starts only when all rows are done.
 */
#include <QBuffer>
#include <stdexcept>

#include "geo/quad_name.h"
#include "geo/region_boxes.h"
#include "mapdata/elevation_tile.h"
#include "mapdata/quad_writer.h"
#include "sampledata/output.h"
#include "sampledata/sheet/sheet.h"
#include "sampledata/world/terrain.h"
#include "sampledata/writers.h"

namespace kest::sample {
namespace {

// Heights along each side of a tile: 33 posts make 32 steps, and neighbouring tiles share the
// posts on their common edge.
constexpr int kPosts = 33;
constexpr int32_t kCreationTime = 1262304000;  // fixed, so that every run gives the same bytes

/// The quads of one level of one region.
struct Series {
    int level;
    int scale;
    int columns, rows, tileWidth, tileHeight;  ///< Of each quad.
    CGeoRect (*region)();                      ///< Null where a quad's name gives its bounds.
    std::vector<const char*> names;
};

const Series kSeries[] = {
    {5, 15375, 5, 10, 411, 256, nullptr, {"N36095H4", "N36095H5", "N37095A4", "N37095A5"}},
    {4, 50000, 16, 8, 315, 393, nullptr, {"C36095E1", "C37095A1"}},
    {3, 327360, 2, 2, 385, 480, nullptr, {"G36095A1", "G37095A1"}},
    {2, 865000, 59, 26, 280, 364, Lower48Box, {"US1_MAP2"}},
    {1, 4000000, 12, 8, 298, 256, Lower48Box, {"US1_MAP1"}},
    {2, 1500000, 12, 15, 520, 294, AlaskaBox, {"AK1_MAP2"}},
    {1, 7000000, 1, 1, 1260, 945, AlaskaBox, {"AK1_MAP1"}},
    {2, 500000, 10, 10, 413, 315, HawaiiBox, {"HI1_MAP2"}},
    {1, 3000000, 1, 1, 693, 525, HawaiiBox, {"HI1_MAP1"}},
};

/// The encoded images of one tile.
struct Cell {
    Bytes map, highBytes, lowBytes, relief;
};

struct Quad {
    const Series* series;
    // Not owned: the sheet must live until the last row is painted.
    const Sheet* sheet;
    const char* name;
    CGeoRect bounds;
    std::vector<Cell> cells;
};

CGeoRect BoundsOf(const Series& series, const char* name) {
    return series.region ? series.region() : QuadNameToGeoRect(QString(name)).value().bounds;
}

// One sheet covers the whole series, so that drawings can run on across the edges of quads. The
// pixels per degree come from the first quad, so the others must have the same size in degrees.
std::unique_ptr<Sheet> MakeSheet(const Series& series) {
    const CGeoRect quad = BoundsOf(series, series.names.front());
    CGeoRect all;
    for (const char* name : series.names) all.UnionRect(BoundsOf(series, name));
    const PixelGrid grid{{all.GetWest(), all.GetNorth()},
                         {all.GetEast(), all.GetSouth()},
                         series.columns * series.tileWidth / quad.GetWidthDegrees(),
                         series.rows * series.tileHeight / quad.GetHeightDegrees()};
    return series.level <= 2 ? MakeReferenceSheet(grid, series.level)
                             : MakeTopoSheet(grid, series.level);
}

/// 255 for level ground and slopes that face the north-west, darker as they turn away.
uint8_t Shade(Vec rise, int level) {
    constexpr double kStrength[] = {6, 3, 3.4, 1.7, 1.15};
    // The rise is the slope towards the east (x) and the north (y). With a rise of 0.2 to the
    // north at level 5, darkness is 1.15 x (0.14 + 0.07) = 0.24 and the result 183. Slopes that
    // face the north-west come out negative and are held at 0, which gives 255.
    const double darkness = kStrength[level - 1] * (0.7 * (rise.y - rise.x) + 0.35 * rise.Length());
    return static_cast<uint8_t>(255 / (1 + 1.6 * std::max(darkness, 0.0)));
}

void EncodeTerrain(const Quad& quad, int column, int row, Cell& cell) {
    const Series& series = *quad.series;
    const Vec step{quad.bounds.GetWidthDegrees() / series.columns / (kPosts - 1),
                   quad.bounds.GetHeightDegrees() / series.rows / (kPosts - 1)};
    double metres[kPosts + 2][kPosts + 2];  // with a border, for the slopes at the edges
    for (int y = -1; y <= kPosts; ++y) {
        for (int x = -1; x <= kPosts; ++x) {
            // Index 0 is the border, so post 0 is at index 1. Post 32 of one column and post 0 of
            // the next fall on the same spot, which lets the tiles join without a step.
            metres[y + 1][x + 1] =
                ElevationAt({quad.bounds.GetWest() + (column * (kPosts - 1) + x) * step.x,
                             quad.bounds.GetNorth() - (row * (kPosts - 1) + y) * step.y});
        }
    }
    RasterImage high, low, relief;
    for (RasterImage* image : {&high, &low, &relief}) Check(image->Allocate(kPosts, kPosts, 8));
    for (int y = 1; y <= kPosts; ++y) {
        for (int x = 1; x <= kPosts; ++x) {
            // The height is split over two 8-bit pictures: a post of 1300 is stored as 5 and 20,
            // since 5 x 256 + 20 = 1300.
            const long post = std::lround(metres[y][x]) + CElevationTile::kZeroMeters;
            // The neighbours lie two steps apart, and the 2000 turns two steps in kilometres into
            // metres, so this is metres of rise per metre. Rows run from north to south, so y - 1
            // is the northern neighbour.
            const Vec rise{
                (metres[y][x + 1] - metres[y][x - 1]) / (2000 * step.x * kKilometresPerDegree.x),
                (metres[y - 1][x] - metres[y + 1][x]) / (2000 * step.y * kKilometresPerDegree.y)};
            high.Row(y - 1)[x - 1] = static_cast<uint8_t>(post >> 8);
            low.Row(y - 1)[x - 1] = static_cast<uint8_t>(post);
            // Posts at exactly 0 metres stay unshaded, even beside a slope.
            relief.Row(y - 1)[x - 1] = metres[y][x] == 0 ? 255 : Shade(rise, series.level);
        }
    }
    cell.highBytes = Encode(high, {});
    cell.lowBytes = Encode(low, {});
    cell.relief = Encode(relief, {});
}

// Rows of the same quad may run at the same time, so this must write to no cells but those of its
// own row.
void EncodeRow(Quad& quad, int row) {
    const Series& series = *quad.series;
    const QPoint corner =
        quad.sheet->Grid().ToPixel({quad.bounds.GetWest(), quad.bounds.GetNorth()}).toPoint();
    RasterImage strip;
    Check(strip.Allocate(series.columns * series.tileWidth, series.tileHeight, 32));
    quad.sheet->Paint(strip, corner + QPoint(0, row * series.tileHeight));
    for (int column = 0; column < series.columns; ++column) {
        Cell& cell = quad.cells[row * series.columns + column];
        strip.SetArea(
            {column * series.tileWidth, 0, (column + 1) * series.tileWidth, series.tileHeight});
        cell.map =
            Encode(strip, {.format = ImageFormat::Jpeg, .quality = series.level == 2 ? 80 : 90});
        EncodeTerrain(quad, column, row, cell);
    }
}

void FillHeader(const Quad& quad, QuadHeader& header) {
    const Series& series = *quad.series;
    const int interval = ContourInterval(series.level);
    header.creationTime = kCreationTime;
    header.mapName = QString("Sample map %1").arg(quad.name);
    header.nameSuffix = "invented, not for navigation";
    header.mapVersion = "1";
    header.currencyYear = "2010";
    if (interval > 0) header.contourInterval = QString("%1 feet").arg(interval);
    header.elevationSource = "Invented terrain";
    header.scale = series.scale;
    header.levelCount = 1;
    header.levels[0] = {
        quad.bounds.GetWest(),
        quad.bounds.GetNorth(),
        quad.bounds.GetEast(),
        quad.bounds.GetSouth(),
        {".jpg", 24, 1, series.columns, series.rows, series.tileWidth, series.tileHeight},
        static_cast<uint8_t>(series.level),
        kQuadImagesPlain};
    // The 2 is for the high and low byte pictures, which WriteQuad writes one after the other for
    // each cell.
    header.elevation = {".png", 8, 2, series.columns, series.rows, kPosts, kPosts};
    header.relief = {".png", 8, 1, series.columns, series.rows, kPosts, kPosts};
}

void WriteQuad(const Quad& quad, const Path& folder) {
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    CQuadWriter writer(file);
    writer.SetDefaults();
    FillHeader(quad, writer.header);
    // Each cell has four images, and the offset of the first depends on how many there are in
    // total: 5 x 10 cells make 200.
    writer.nextDataOffset = QuadHeader::DataOffsetFor(4 * std::ssize(quad.cells));
    for (const Cell& cell : quad.cells) writer.WriteTile(cell.map);
    for (const Cell& cell : quad.cells) {
        writer.WriteTile(cell.highBytes);
        writer.WriteTile(cell.lowBytes);
    }
    for (const Cell& cell : quad.cells) writer.WriteTile(cell.relief);
    writer.WriteHeader();
    writer.WriteTileIndex();
    if (writer.HasFailed())
        throw std::runtime_error(std::string("cannot make the quad ") + quad.name);

    const Path path = folder / (quad.series->region ? "USMAPS" : "USMAPS/SAMPLE") /
                      (std::string(quad.name) + ".ksq");
    WriteFile(path, AsBytes(file.data().constData(), file.size()));
}

}  // namespace

void WriteMapQuads(const Path& folder) {
    std::vector<std::unique_ptr<Sheet>> sheets(std::size(kSeries));
    InParallel(std::ssize(sheets), [&](int i) { sheets[i] = MakeSheet(kSeries[i]); });

    std::vector<Quad> quads;
    // Holds the quad's index, not a pointer, because the vector of quads moves its elements as it
    // grows. Its size before push_back is the index of the quad about to be added.
    std::vector<std::pair<size_t, int>> rows;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const Series& series = kSeries[i];
        for (const char* name : series.names) {
            for (int row = 0; row < series.rows; ++row) rows.emplace_back(quads.size(), row);
            quads.push_back({&series, sheets[i].get(), name, BoundsOf(series, name),
                             std::vector<Cell>(static_cast<size_t>(series.columns) * series.rows)});
        }
    }
    InParallel(std::ssize(rows), [&](int i) { EncodeRow(quads[rows[i].first], rows[i].second); });
    for (const Quad& quad : quads) WriteQuad(quad, folder);
}

}  // namespace kest::sample
