#pragma once

#include <array>
#include <optional>
#include <vector>

#include "online/map_collection_doc.h"

namespace kest {

/// The entries that have a marker in the search area, sorted into a grid so that finding the one
/// under the mouse looks at few of them. It owns no entry.
class CMarkerCells {
public:
    /// Gives each entry that touches `area` its MarkerPoint.
    void Fill(const CGeoRect& area, const CMapCollectionDoc::EntryList& entries);

    /// The nearest marker of the point's own cell that is no further away than `reach` units in
    /// either direction; the first of equals.
    CCollectionEntry* FindNearest(CGeoPoint point, int reachX, int reachY) const;

    template <typename Visitor>
    void ForEach(Visitor visit) const {
        for (const Cell& cell : m_cells) {
            for (const CCollectionEntry* entry : cell) visit(*entry);
        }
    }

private:
    static constexpr int kCellsAcross = 10;
    using Cell = std::vector<CCollectionEntry*>;

    /// The cells along the edges reach one cell's width beyond the area.
    std::optional<size_t> CellAt(CGeoPoint point) const;

    CGeoRect m_area;
    std::array<Cell, size_t{kCellsAcross} * kCellsAcross> m_cells;
};

}  // namespace kest
