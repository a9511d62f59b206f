/*
 * Finds which tiles of a grid payload lie in or beside an area, and where each starts in the file.
 * The header gives the bounds and the counts, the table behind it gives the tile offsets, and one
 * Axis per direction turns the area's edges into a range of indices.
 */
#include "views/streets/street_grid.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "geo/rounding.h"
#include "mapdata/kest_file.h"
#include "platform/base/byte_reader.h"

namespace kest {
namespace {

constexpr int64_t kHeaderSize = 44;
constexpr size_t kBoundsOffset = 16;
constexpr int64_t kOffsetSize = 4;

/// The columns, counted from the east, or the rows, counted from the south.
struct Axis {
    Axis(int64_t edge, int64_t length, int count)
        : edge(edge), cellSize(double{1} * length / count), count(count) {}

    int First(int64_t near) const {
        return std::max(0, static_cast<int>((edge - near) / cellSize));
    }
    // Rounding up may take in a cell beyond the area: with edge 1000 and cells of 100, a far side
    // at 750 gives 3, though cell 2 spans 800 to 700. The cap keeps the index inside the grid.
    int Last(int64_t far) const {
        return std::min<int64_t>(count - 1, std::ceil((edge - far) / cellSize));
    }
    // Counts in half cells from the edge: in the same example cell 2 has its center at 1000 - 5 *
    // 50 = 750.
    int64_t Center(int index) const {
        return edge - (2 * int64_t{index} + 1) * RoundToLong(cellSize / 2);
    }

    int64_t edge;
    double cellSize;
    int count;
};

}  // namespace

std::vector<StreetGridCell> FindStreetGridCells(const CKestFile& file, int64_t gridOffset,
                                                const CGeoRect& area) {
    const Bytes header = file.ReadBlock(gridOffset, kHeaderSize).value_or(Bytes());
    ByteReader reader(header);
    reader.Seek(kBoundsOffset);
    const CGeoRect bounds{reader.ReadI32(), reader.ReadI32(), reader.ReadI32(), reader.ReadI32()};
    reader.ReadU32();
    const int columnCount = reader.ReadI32();
    const int rowCount = reader.ReadI32();
    const int64_t cellCount = int64_t{columnCount} * rowCount;
    const CGeoRect shown = bounds.Intersected(area);
    // Each cell takes four bytes of table, so a count above the file's length cannot be real; it
    // is refused before a table of that size is requested.
    if (columnCount <= 0 || rowCount <= 0 || cellCount > file.GetLength() || shown.IsEmpty())
        return {};

    // The table has one offset more than there are cells, which closes the last cell.
    const std::optional<Bytes> table =
        file.ReadBlock(gridOffset + kHeaderSize, (cellCount + 1) * kOffsetSize);
    if (!table) return {};
    ByteReader offsets(*table);

    const Axis columns(bounds.right, bounds.Width(), columnCount);
    const Axis rows(bounds.bottom, bounds.Height(), rowCount);
    std::vector<StreetGridCell> cells;
    for (int row = rows.First(shown.bottom); row <= rows.Last(shown.top); ++row) {
        for (int column = columns.First(shown.right); column <= columns.Last(shown.left);
             ++column) {
            offsets.Seek((int64_t{row} * columnCount + column) * kOffsetSize);
            const uint32_t start = offsets.ReadU32();
            // This reads the next cell's offset, where the current tile ends; a tile without any
            // bytes is left out.
            if (offsets.ReadU32() <= start) continue;
            cells.push_back({{columns.Center(column), rows.Center(row)}, gridOffset + start});
        }
    }
    return cells;
}

}  // namespace kest
