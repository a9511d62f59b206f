/*
 * Follows one drag over the tree: MoveTo picks the target under the pointer, and Draw paints the
 * picture and the mark from what MoveTo stored. Near an edge a timer moves the scroll bar, whose
 * valueChanged calls MoveTo again with the last point, because other items have slid under a mouse
 * that may be still. The destructor resets the cursor and repaints the viewport.
 */
#include "views/panes/tree_drag.h"

#include <QPainter>
#include <QScrollBar>
#include <QTreeWidget>

#include "views/panes/tree_item.h"
#include "views/tools/cursor_table.h"

namespace kest {
namespace {

constexpr int kScrollBand = 3;
constexpr std::chrono::milliseconds kScrollInterval(150);
constexpr double kImageOpacity = 0.55;
constexpr int kHighlightAlpha = 70;
constexpr int kMarkHeight = 2;

}  // namespace

CTreeDrag::CTreeDrag(QTreeWidget& tree, CTreeItem& dragged, QPoint grip)
    : m_tree(tree), m_dragged(dragged), m_point(grip) {
    const QRect rect = tree.visualItemRect(&dragged);
    m_image = tree.viewport()->grab(rect);
    // With the item at (20, 40) and the grip at (25, 48) this is (5, 8), so a pointer at (100,
    // 100) puts the picture at (95, 92).
    m_hotSpot = grip - rect.topLeft();

    QScrollBar* bar = tree.verticalScrollBar();
    m_scrollTimer.SetInterval(kScrollInterval);
    m_scrollTimer.OnTimeout(
        [this, bar] { bar->setValue(bar->value() + GetScrollDirection() * bar->singleStep()); });
    QObject::connect(bar, &QScrollBar::valueChanged, &m_scrollTimer, [this] { MoveTo(m_point); });
}

CTreeDrag::~CTreeDrag() {
    m_tree.viewport()->unsetCursor();
    m_tree.viewport()->update();
}

void CTreeDrag::MoveTo(QPoint point) {
    m_point = point;
    QWidget& viewport = *m_tree.viewport();
    CTreeItem* item =
        viewport.rect().contains(point) ? CTreeItem::From(m_tree.itemAt(point)) : nullptr;
    // The dragged folder itself and the folders inside it are not ruled out here.
    const bool valid = item && (item->m_folder || (item->m_note && m_dragged.m_note));
    m_target = valid ? item : nullptr;
    if (valid) m_insertAfter = point.y() > m_tree.visualItemRect(item).center().y();
    viewport.setCursor(GetCursorTable()[valid ? MapCursor::kArrow : MapCursor::kNoDrop]);
    viewport.update();

    if (GetScrollDirection() == 0) {
        m_scrollTimer.Stop();
    } else if (!m_scrollTimer.IsActive()) {
        m_scrollTimer.Start();
    }
}

// In a viewport 100 high, y up to 3 scrolls up and y from 97 scrolls down, points outside it
// included.
int CTreeDrag::GetScrollDirection() const {
    if (m_point.y() <= kScrollBand) return -1;
    return m_point.y() >= m_tree.viewport()->height() - kScrollBand ? 1 : 0;
}

void CTreeDrag::Draw(QPainter& painter) const {
    painter.setOpacity(kImageOpacity);
    painter.drawPixmap(m_point - m_hotSpot, m_image);
    painter.setOpacity(1);
    if (!m_target) return;

    const QRect rect = m_tree.visualItemRect(m_target);
    if (m_target->m_note) {
        // The mark straddles the border between two lines: for an item on rows 20 to 39 it covers
        // rows 39 and 40, or 19 and 20.
        const int y = m_insertAfter ? rect.bottom() : rect.top() - 1;
        return painter.fillRect(rect.left(), y, rect.width(), kMarkHeight, m_tree.palette().text());
    }
    QColor colour = m_tree.palette().color(QPalette::Highlight);
    painter.setPen(colour);
    colour.setAlpha(kHighlightAlpha);
    painter.setBrush(colour);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

}  // namespace kest
