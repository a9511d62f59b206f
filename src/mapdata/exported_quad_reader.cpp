/*
 * Opens a compiled quad, reads its level table and tile index, and serves tiles by level, column
 * and row. ReadHeader fills m_levels, from which ReadIndex derives how many offsets to expect; the
 * tile methods then turn a cell into an entry of that one index, which runs through the levels in
 * order. An empty m_tileOffsets stands for no usable index, and tile lookups then find nothing.
 * FindTile needs only the levels.
 */
#include "mapdata/exported_quad_reader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "geo/rounding.h"
#include "platform/base/byte_reader.h"

namespace kest {
namespace {

/// One direction of FindTile. Positions are in tiles, from the west or north edge.
struct WindowAxis {
    int LastStart() const { return std::max(tiles - windowTiles, 0); }

    /// The viewport may stick out of the window only at the edge of the level.
    bool Shows(int start) const {
        // Half the viewport in tiles: 320 pixels over 256-pixel tiles give 0.625. A window of 3
        // tiles that starts at 2, away from the edges, then shows positions from 2.625 to 4.375.
        const double half = viewportPixels / 2.0 / tilePixels;
        return start >= 0 && start <= LastStart() && (start == 0 || position - half >= start) &&
               (start == LastStart() || position + half <= start + windowTiles);
    }
    int PixelIn(int start) const { return FloorToInt((position - start) * tilePixels + 0.5); }
    // Centres the window as closely as whole tiles allow: in a level of 10 tiles, position 4.3
    // with 3 window tiles gives 3, so the window covers 3 to 6.
    int BestStart() const {
        return std::clamp(FloorToInt(position - windowTiles / 2.0 + 0.5), 0, LastStart());
    }

    double position;
    int tiles;
    int tilePixels;
    int windowTiles;
    int viewportPixels;
};

QString DescribeLevel(int number, const QuadLevel& level) {
    const auto degrees = [](double value) { return QString::number(value, 'f', 6); };
    const QuadLayer& tiles = level.tiles;
    return QString("\r\nLevel %1:\r\n").arg(number) +
           QString("\tBounds: %1, %2, %3, %4\r\n")
               .arg(degrees(level.west), degrees(level.north), degrees(level.east),
                    degrees(level.south)) +
           QString("\tFormat: %1\r\n").arg(tiles.format) +
           QString("\tBit Depth: %1\r\n").arg(tiles.bitsPerPixel) +
           QString("\t# Tiles: %1 x %2\r\n").arg(tiles.columns).arg(tiles.rows) +
           QString("\tTile Size: %1 x %2\r\n").arg(tiles.tileWidth).arg(tiles.tileHeight);
}

}  // namespace

bool CExportedQuadReader::Open(const QString& path) {
    Close();
    return m_file.Open(path);
}

void CExportedQuadReader::Close() { *this = {}; }

bool CExportedQuadReader::ReadHeader() {
    std::array<uint8_t, QuadHeader::kSize> bytes;
    if (!m_file.ReadAt(0, bytes)) return false;
    const QuadHeader header = QuadHeader::Parse(bytes);
    // A damaged count is forced into range before it is used as the length of the copy.
    const int levelCount = std::clamp<int>(header.levelCount, 1, QuadHeader::kMaxLevels);
    m_mapName = header.mapName;
    m_levels.assign(header.levels.begin(), header.levels.begin() + levelCount);
    // Old offsets would be looked up with the new level sizes.
    m_tileOffsets.clear();
    return header.version == QuadHeader::kVersion;
}

bool CExportedQuadReader::ReadIndex() {
    m_tileOffsets.clear();
    if (GetTileCount() < 1) return false;
    // One entry more than there are tiles, because a tile ends where the next begins: 6 tiles take
    // 7 entries.
    const auto block =
        m_file.ReadBlock(QuadHeader::kSize, (GetTileCount() + 1) * QuadHeader::kIndexEntrySize);
    if (!block) return false;

    std::vector<uint32_t> offsets;
    for (ByteReader reader(*block); !reader.AtEnd();) offsets.push_back(reader.ReadU32());
    // GetTileSize subtracts neighbouring unsigned offsets, which would wrap if they ran backwards.
    if (!std::ranges::is_sorted(offsets)) return false;
    m_tileOffsets = std::move(offsets);
    return true;
}

int64_t CExportedQuadReader::FirstTileOf(size_t level) const {
    int64_t tiles = 0;
    for (size_t i = 0; i < level; ++i) tiles += m_levels[i].tiles.CountCells();
    return tiles;
}

std::optional<size_t> CExportedQuadReader::FindIndexEntry(int level, int column, int row) const {
    if (m_tileOffsets.empty() || !HasLevel(level)) return std::nullopt;
    const QuadLayer& tiles = m_levels[level].tiles;
    if (!tiles.HasCell(column, row)) return std::nullopt;
    // Cells count row by row after all earlier levels: with 4 tiles in level 0 and 3 columns in
    // level 1, column 2 of row 1 there is entry 4 + 3 + 2 = 9.
    const size_t entry = FirstTileOf(level) + static_cast<size_t>(row) * tiles.columns + column;
    // The offsets ascend, so a tile whose end lies within the file starts there too. A file cut
    // short thus loses only the tiles that reach past its end.
    if (m_tileOffsets[entry + 1] > m_file.GetLength()) return std::nullopt;
    return entry;
}

int CExportedQuadReader::GetTileSize(int level, int column, int row) const {
    const auto entry = FindIndexEntry(level, column, row);
    return entry ? ClampToInt32(m_tileOffsets[*entry + 1] - m_tileOffsets[*entry]) : 0;
}

bool CExportedQuadReader::ReadTile(int level, int column, int row,
                                   std::span<uint8_t> buffer) const {
    const auto entry = FindIndexEntry(level, column, row);
    const size_t size = GetTileSize(level, column, row);
    // The size is tested first, because taking more from a span than it holds is undefined.
    return entry && size <= buffer.size() &&
           m_file.ReadAt(m_tileOffsets[*entry], buffer.first(size));
}

bool CExportedQuadReader::FindTile(int level, double longitude, double latitude, int& column,
                                   int& row) const {
    const QuadLevel map = HasLevel(level) ? m_levels[level] : QuadLevel();
    const QuadLayer& tiles = map.tiles;
    if (tiles.CountCells() == 0 || longitude < map.west || longitude > map.east ||
        latitude < map.south || latitude > map.north) {
        column = row = -1;
        return false;
    }
    const WindowAxis across{(longitude - map.west) / (map.east - map.west) * tiles.columns,
                            tiles.columns, tiles.tileWidth, kViewportColumns, kViewportWidth};
    const WindowAxis down{(map.north - latitude) / (map.north - map.south) * tiles.rows, tiles.rows,
                          tiles.tileHeight, kViewportRows, kViewportHeight};
    // Judged for both axes before either argument is overwritten, so the caller gets two pixel
    // offsets or two starts, never one of each.
    const bool shown = across.Shows(column) && down.Shows(row);
    column = shown ? across.PixelIn(column) : across.BestStart();
    row = shown ? down.PixelIn(row) : down.BestStart();
    return shown;
}

QString CExportedQuadReader::Describe() const {
    const auto line = [](const char* label, int64_t value) {
        return label + QString::number(value) + "\r\n";
    };
    QString text = "Map Name: " + m_mapName + "\r\n" + line("# Levels: ", std::ssize(m_levels)) +
                   line("# Images: ", GetTileCount());
    for (int i = 0; HasLevel(i); ++i) text += DescribeLevel(i, m_levels[i]);
    text += line("\r\n# index values: ", std::ssize(m_tileOffsets));
    // ReadIndex refuses a quad without tiles, so an index that is not empty has at least two
    // offsets.
    if (m_tileOffsets.empty()) return text;
    return text + line("First index value: ", m_tileOffsets[0]) +
           line("Second index value: ", m_tileOffsets[1]) +
           line("Second-to-last index value: ", m_tileOffsets.end()[-2]) +
           line("Last index value: ", m_tileOffsets.back());
}

}  // namespace kest
