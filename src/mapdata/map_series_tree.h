#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "mapdata/catalog_tree.h"

namespace kest {

/// The built-in map series of the three regions. It names every sheet that covers an area,
/// whether or not the user has it.
///
/// A regular grid of sheets is stored as one block with one leaf, which a search moves from cell
/// to cell. A result therefore holds only until the next call, and a tree serves one search at a
/// time.
class CMapSeriesTree : public CCatalogTree {
public:
    CMapSeriesTree() { Build(); }

    /// The first sheet that meets `area` in the levels that pass `mask`, or null. The cells of a
    /// block, and the blocks of a grid, come east to west in rows from south to north.
    const CatalogLeaf* FindFirstLeaf(const CGeoRect& area, uint32_t mask = 0);
    /// The next sheet of that search, or null.
    const CatalogLeaf* FindLeaf();

    /// The upper-case name of the sheet that `leaf` stands for now.
    static QString GetQuadName(const CatalogLeaf& leaf);
    /// Fills in a name pattern for a cell, counted from 1 at the south-east corner of its block,
    /// which lies at `latitude` and `longitude`. "bbrrr" stands for that corner, "a01" and "a1"
    /// for row and column, and "e1" for the southern or northern half.
    static QString ExpandQuadName(const QString& pattern, double latitude, double longitude,
                                  int column, int row);

private:
    /// A column counted from the east and a row counted from the south.
    struct Index {
        int column = 0;
        int row = 0;
    };
    struct Hit {
        CatalogLeaf* leaf = nullptr;
        Index block;
        Index cell;
    };

    void Build();
    void CollectHits(const CatalogBranch& node, CGeoRect area, uint32_t mask);
    void CollectTiledHits(const CatalogBranch& block, const CGeoRect& area);
    static std::vector<Index> ListTilesIn(const CGeoRect& whole, const CGeoRect& tile,
                                          const CGeoRect& area);
    static CGeoRect PlaceTile(const CGeoRect& whole, const CGeoRect& tile, Index index);
    static void PlaceCell(const Hit& hit);

    std::deque<Hit> m_hits;
};

}  // namespace kest
