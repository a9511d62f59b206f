#include "nui/nx_cell_view.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "nui/n_image.h"

namespace kest {
namespace {

// In a narrow view the cells give way to the left: the first keeps this far from the right edge,
// and the cells after each of those listed keep that far from it.
constexpr int kRightMargin = 60;
constexpr struct {
    int cell;
    int distance;
} kKeepClearOf[] = {{0, 70}, {3, 65}, {6, 160}, {7, 140}};

void Forward(NXCell* cell, void (NXCell::*event)(int, int, int), int x, int y, int flags) {
    if (cell) (cell->*event)(x - cell->GetRect().left, y - cell->GetRect().top, flags);
}

}  // namespace

NXCellGroup::NXCellGroup(XView& view) : NViewClient(view) {}

NXCellGroup::~NXCellGroup() = default;

void NXCellGroup::Draw(QPainter& painter) {
    for (NXCell* cell : m_cells) cell->Draw(painter);
}

void NXCellGroup::SetBackground(std::unique_ptr<NImage> image) { m_background = std::move(image); }

void NXCellGroup::OnLButtonDown(int x, int y, int flags) {
    Forward(m_hotCell, &NXCell::OnLButtonDown, x, y, flags);
    if (m_hotCell && m_hotCell->WantsCapture()) m_pressedCell = m_hotCell;
}

void NXCellGroup::OnLButtonUp(int x, int y, int flags) {
    Forward(m_hotCell, &NXCell::OnLButtonUp, x, y, flags);
    m_pressedCell = nullptr;
}

void NXCellGroup::OnMouseMove(int x, int y, int flags) {
    if (!m_pressedCell) SetHotCell(CellAt(x, y));
    Forward(m_hotCell, &NXCell::OnMouseMove, x, y, flags);
}

void NXCellGroup::OnMouseLeave() {
    if (!m_pressedCell) SetHotCell(nullptr);
}

void NXCellGroup::OnSize(int width, int height) {
    int limit = width - kRightMargin;
    for (int i = 0; i < std::ssize(m_cells); ++i) {
        const NXCell::Layout& layout = m_cells[i]->GetLayout();
        const int x = std::min(static_cast<int>(width * layout.xFactor), limit);
        for (const auto& [cell, distance] : kKeepClearOf) {
            if (cell == i) limit = x - distance;
        }
        const int left = x + layout.xOffset;
        const int top = static_cast<int>(height * layout.yFactor) + layout.yOffset;
        const XRect before = m_cells[i]->GetRect();
        m_cells[i]->SetRect({left, top, left + before.Width(), top + before.Height()});
    }
    Invalidate();
}

NXCell* NXCellGroup::CellAt(int x, int y) const {
    const auto found = std::ranges::find_if(
        m_cells, [&](const NXCell* cell) { return cell->GetRect().Contains(x, y); });
    return found == m_cells.end() ? nullptr : *found;
}

void NXCellGroup::SetHotCell(NXCell* cell) {
    if (cell == m_hotCell) return;
    if (m_hotCell) m_hotCell->OnMouseLeave();
    m_hotCell = cell;
    if (m_hotCell) m_hotCell->OnMouseEnter();
}

NXCellView::NXCellView(QWidget* parent) : XView(parent) {
    SetGroup(std::make_unique<NXCellGroup>(*this));
}

void NXCellView::SetGroup(std::unique_ptr<NXCellGroup> group) {
    m_group = std::move(group);
    SetHandler(m_group.get());
}

}  // namespace kest
