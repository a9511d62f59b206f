#pragma once

#include <QPixmap>

#include "platform/services/clock_timer.h"

class QTreeWidget;

namespace kest {

class CTreeItem;

/// One drag of a note or a folder within the object tree: finds the target, shows it, and scrolls
/// at the edges. It moves nothing itself, and must end before any item is deleted. Points are
/// those of the tree's viewport.
class CTreeDrag {
public:
    CTreeDrag(QTreeWidget& tree, CTreeItem& dragged, QPoint grip);
    ~CTreeDrag();

    void MoveTo(QPoint point);
    void Draw(QPainter& painter) const;

    CTreeItem& GetDragged() const { return m_dragged; }
    /// A folder, a note if a note is dragged, or null.
    CTreeItem* GetTarget() const { return m_target; }
    /// For a note as the target: on which side of it.
    bool InsertsAfter() const { return m_insertAfter; }

private:
    /// -1 at the top edge, 1 at the bottom edge, else 0.
    int GetScrollDirection() const;

    QTreeWidget& m_tree;
    CTreeItem& m_dragged;
    QPixmap m_image;
    QPoint m_hotSpot;
    QPoint m_point;
    CTreeItem* m_target = nullptr;
    bool m_insertAfter = true;
    CClockTimer m_scrollTimer;
};

}  // namespace kest
