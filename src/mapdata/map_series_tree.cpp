/*
 * Turns the series table into a small catalog tree and finds sheets by arithmetic instead of
 * storing each one. A search first queues its hits as a leaf with block and cell indexes; FindLeaf
 * then takes them one by one and moves the shared block and leaf to the place meant. GetQuadName
 * reads the name off that place, so it must be called before the next FindLeaf. Indexes count from
 * the east and south edges.
 */
#include "mapdata/map_series_tree.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "mapdata/map_series_table.h"

namespace kest {
namespace {

CatalogBranch& AddNode(CatalogBranch& parent, const std::string& label, const CGeoRect& box,
                       uint32_t flags = 0) {
    CatalogBranch& node = CCatalogTree::AddBranch(parent, label, box);
    node.MapType = flags;
    return node;
}

// The tiled flag sits on the block alone, not on the grid or the leaf, which is why FindLeaf and
// GetQuadName ask the leaf's owner for it. An untiled row gives grid, block and leaf the same box.
void AddGrid(CatalogBranch& level, const SeriesGrid& row) {
    const uint32_t levelFlag = LevelFlag(row.level);
    const bool tiled = !row.cellBox.IsEmpty();
    CatalogBranch& grid = AddNode(level, "<GRD>", row.box, levelFlag);
    CatalogBranch& block = AddNode(grid, "<BLK>" + row.blockName, tiled ? row.blockBox : row.box,
                                   levelFlag | (tiled ? FlagOf(kBitTiled) : 0));
    CCatalogTree::AddLeaf(block, row.cellName, tiled ? row.cellBox : row.box,
                          levelFlag | FlagOf(kBitNad83) | FlagOf(kBitSeriesCell));
}

void AddRegion(CatalogBranch& root, const SeriesRegion& row) {
    CatalogBranch& region = AddNode(root, "<RGN>*" + row.code, row.box);
    CatalogBranch& disc = AddNode(region, "<CDR>" + row.code + "_D01", row.box);
    for (const SeriesGrid& grid : row.grids) {
        if (disc.children.empty() || !disc.children.back()->HasLevel(grid.level)) {
            AddNode(disc, "<LVL>*" + grid.levelName, row.box, LevelFlag(grid.level));
        }
        AddGrid(*disc.children.back(), grid);
    }
    // Some grids overhang their region, which is where searches must stop.
    region.bBox = row.box;
}

// Rounds to the nearest count, so a tile size that was itself rounded still fits: 100 units in
// tiles of 33 give (100 + 16) / 33 = 3. The tile must not be 0, and a length under half a tile
// would count as 0 tiles, by which TileOffset divides.
int CountTiles(int64_t whole, int64_t tile) { return static_cast<int>((whole + tile / 2) / tile); }

/// Computed from the whole length, so that tiles of no whole number of units do not drift.
int32_t TileOffset(int64_t whole, int64_t tile, int index) {
    return static_cast<int32_t>(whole * index / CountTiles(whole, tile));
}

/// The first and last tile of a row within the span between two distances from the row's start.
/// An overlap of one unit is taken for rounding, unless the span is no more than that.
std::pair<int, int> TileRange(int64_t whole, int64_t tile, int64_t from, int64_t to) {
    // With tiles of 25 units in 100 and a span from 24 to 51, the inset gives 25 / 25 = 1 and 49 /
    // 25 = 1. Tile 1 alone remains, without its neighbours 0 and 2.
    const int64_t inset = to - from > 1 ? 1 : 0;
    const int64_t lastTile = CountTiles(whole, tile) - 1;
    const int64_t first = std::clamp<int64_t>((from + inset) / tile, 0, lastTile);
    // The lower bound is the first tile, so at least one tile comes back even for a span outside
    // the row. CollectHits therefore cuts the area to the grid beforehand.
    return {first, std::clamp((to - 1 - inset) / tile, first, lastTile)};
}

}  // namespace

void CMapSeriesTree::Build() {
    CGeoRect allRegions;
    for (const SeriesRegion& region : ListMapSeries()) {
        AddRegion(GetRoot(), region);
        allRegions.UnionRect(region.box);
    }
    GetRoot().bBox = allRegions;
}

const CatalogLeaf* CMapSeriesTree::FindFirstLeaf(const CGeoRect& area, uint32_t mask) {
    m_hits.clear();
    CollectHits(GetRoot(), area, mask);
    return FindLeaf();
}

const CatalogLeaf* CMapSeriesTree::FindLeaf() {
    if (m_hits.empty()) return nullptr;
    const Hit hit = m_hits.front();
    m_hits.pop_front();
    if (hit.leaf->owner->HasFlags(FlagOf(kBitTiled))) PlaceCell(hit);
    return hit.leaf;
}

void CMapSeriesTree::CollectHits(const CatalogBranch& node, CGeoRect area, uint32_t mask) {
    if (!node.HasFlags(mask)) return;
    // Must come before the test against bBox, for a tiled block lies wherever the last search left
    // it. The call for the parent grid has already cut the area to the grid's box.
    if (node.HasFlags(FlagOf(kBitTiled))) return CollectTiledHits(node, area);
    if (!area.IntersectRect(node.bBox)) return;
    for (const auto& leaf : node.leaves) {
        if (leaf->bBox.Intersects(area)) m_hits.push_back({leaf.get()});
    }
    for (const auto& child : node.children) CollectHits(*child, area, mask);
}

void CMapSeriesTree::CollectTiledHits(const CatalogBranch& block, const CGeoRect& area) {
    const CGeoRect& grid = block.parent->bBox;
    CatalogLeaf* const leaf = block.leaves.front().get();
    // Cells are worked out inside a placed copy of the block, so nothing in the tree moves while
    // hits are being collected.
    for (const Index blockIndex : ListTilesIn(grid, block.bBox, area)) {
        const CGeoRect placed = PlaceTile(grid, block.bBox, blockIndex);
        for (const Index cellIndex : ListTilesIn(placed, leaf->bBox, area)) {
            m_hits.push_back({leaf, blockIndex, cellIndex});
        }
    }
}

std::vector<CMapSeriesTree::Index> CMapSeriesTree::ListTilesIn(const CGeoRect& whole,
                                                               const CGeoRect& tile,
                                                               const CGeoRect& area) {
    const int64_t east = whole.right;
    const int64_t south = whole.bottom;
    const auto [firstColumn, lastColumn] =
        TileRange(whole.Width(), tile.Width(), east - area.right, east - area.left);
    const auto [firstRow, lastRow] =
        TileRange(whole.Height(), tile.Height(), south - area.bottom, south - area.top);
    std::vector<Index> tiles;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column)
            tiles.push_back({column, row});
    }
    return tiles;
}

CGeoRect CMapSeriesTree::PlaceTile(const CGeoRect& whole, const CGeoRect& tile, Index index) {
    const int64_t right = whole.right - TileOffset(whole.Width(), tile.Width(), index.column);
    const int64_t bottom = whole.bottom - TileOffset(whole.Height(), tile.Height(), index.row);
    CGeoRect placed = tile;
    placed.OffsetRect(right - tile.right, bottom - tile.bottom);
    return placed;
}

void CMapSeriesTree::PlaceCell(const Hit& hit) {
    CatalogBranch& block = *hit.leaf->owner;
    // The block goes first, because the cell is placed against the block's new box.
    block.bBox = PlaceTile(block.parent->bBox, block.bBox, hit.block);
    hit.leaf->bBox = PlaceTile(block.bBox, hit.leaf->bBox, hit.cell);
}

QString CMapSeriesTree::GetQuadName(const CatalogLeaf& leaf) {
    if (!leaf.owner->HasFlags(FlagOf(kBitTiled))) return leaf.GetName().toUpper();
    const CGeoRect& block = leaf.owner->bBox;
    // The centre is half a cell away from either border, so a unit of rounding cannot change the
    // result. With cells of 25 units, a centre 62 units from the east edge gives 2 + 1 = column 3.
    const CGeoPoint center = leaf.bBox.CenterPoint();
    return ExpandQuadName(leaf.GetName(), block.GetSouth(), block.GetEast(),
                          static_cast<int>((block.right - center.x) / leaf.bBox.Width()) + 1,
                          static_cast<int>((block.bottom - center.y) / leaf.bBox.Height()) + 1);
}

QString CMapSeriesTree::ExpandQuadName(const QString& pattern, double latitude, double longitude,
                                       int column, int row) {
    const auto degrees = [](double value) { return static_cast<int>(std::abs(value)); };
    const QString rowLetter(QChar('A' + row - 1));
    // Row 2 and column 3 of the block at 34, -118 turn "Nbbrrra1" into N34118B3, and column 12
    // becomes C through base 36. The fields are filled in whatever the pattern, so "e1" needs
    // value(), which yields an empty string for rows above 2 instead of reading past the list.
    const std::pair<QLatin1String, QString> fields[] = {
        {QLatin1String("bbrrr"),
         QString::asprintf("%.2d%.3d", degrees(latitude), degrees(longitude))},
        {QLatin1String("a01"), rowLetter + QString::asprintf("%.2d", column)},
        {QLatin1String("a1"), rowLetter + QString::number(column, 36)},
        {QLatin1String("e1"), QStringList{"A1", "E1"}.value(row - 1)},
    };
    QString name;
    for (QStringView rest = pattern; !rest.isEmpty();) {
        const auto field = std::ranges::find_if(
            fields, [&](const auto& candidate) { return rest.startsWith(candidate.first); });
        if (field != std::end(fields)) {
            name += field->second;
            rest = rest.mid(field->first.size());
        } else {
            // A lower-case letter that begins no field is dropped; other characters are copied.
            if (!rest.front().isLower()) name += rest.front();
            rest = rest.mid(1);
        }
    }
    return name.toUpper();
}

}  // namespace kest
