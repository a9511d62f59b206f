#include "online/ui/marker_cells.h"

#include <cmath>
#include <cstdint>

namespace kest {
namespace {

int32_t MoveInside(int32_t value, int32_t low, int32_t high) {
    return value < low ? low + 1 : std::min(value, high - 1);
}

}  // namespace

void CMarkerCells::Fill(const CGeoRect& area, const CMapCollectionDoc::EntryList& entries) {
    m_area = area;
    m_cells = {};
    for (const auto& entry : entries) {
        if (!entry->Coverage.Intersects(area)) continue;
        entry->MarkerPoint.x = MoveInside(entry->PrimaryPoint.x, area.left, area.right);
        entry->MarkerPoint.y = MoveInside(entry->PrimaryPoint.y, area.top, area.bottom);
        if (const auto cell = CellAt(entry->MarkerPoint)) m_cells[*cell].push_back(entry.get());
    }
}

CCollectionEntry* CMarkerCells::FindNearest(CGeoPoint point, int reachX, int reachY) const {
    const std::optional<size_t> cell = CellAt(point);
    if (!cell) return nullptr;
    CCollectionEntry* nearest = nullptr;
    double least = 0;
    for (CCollectionEntry* entry : m_cells[*cell]) {
        const int64_t dx = entry->MarkerPoint.DeltaX(point);
        const int64_t dy = entry->MarkerPoint.DeltaY(point);
        const double distance = std::hypot(dx, dy);
        if (std::abs(dx) > reachX || std::abs(dy) > reachY || (nearest && distance >= least))
            continue;
        nearest = entry;
        least = distance;
    }
    return nearest;
}

std::optional<size_t> CMarkerCells::CellAt(CGeoPoint point) const {
    if (m_area.IsEmpty()) return std::nullopt;
    const int column = FloorDiv(point.DeltaX(m_area.TopLeft()) * kCellsAcross, m_area.Width());
    const int row = FloorDiv(point.DeltaY(m_area.TopLeft()) * kCellsAcross, m_area.Height());
    if (std::min(column, row) < -1 || std::max(column, row) > kCellsAcross) return std::nullopt;
    return std::clamp(row, 0, kCellsAcross - 1) * kCellsAcross +
           std::clamp(column, 0, kCellsAcross - 1);
}

}  // namespace kest
