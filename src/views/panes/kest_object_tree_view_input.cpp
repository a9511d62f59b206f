// The object tree's mouse and keyboard.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <memory>
#include <utility>

#include "document/kest_doc.h"
#include "views/panes/kest_object_tree_view.h"
#include "views/panes/pane_input.h"
#include "views/panes/tree_drag.h"
#include "views/panes/tree_item.h"

namespace kest {

// itemAt answers for the whole row, indentation included, while visualItemRect begins to the right
// of the indentation. The second test is what rules out the open and close button.
CTreeItem* CKestObjectTreeView::HitTest(QPoint point) const {
    QTreeWidgetItem* item = itemAt(point);
    return item && visualItemRect(item).contains(point) ? CTreeItem::From(item) : nullptr;
}

void CKestObjectTreeView::OnClick(CTreeItem& item) {
    if (CKestNote* note = item.m_note) {
        SelectNote(note);
        GoToNote(*note);
    } else if (item.m_folder) {
        // The waypoint branch has no route of its own, so clicking it passes null and leaves no
        // route active.
        SelectFolder(item.m_folder);
    } else if (item.m_route || &item == m_hGpsWaypoints) {
        GetFrameHost().SetActiveGpsRoute(item.m_route);
        Activate(SidePaneViewType::kGpsList);
    } else {
        SetPaneMode(&item == m_hProfiles ? SidePaneViewType::kProfile : SidePaneViewType::kEmpty);
        Select(&item);
    }
}

// Only remembers where the press fell. Whether it becomes a click or a drag is settled by the
// later move and release. Other buttons stop here, so a right press does not start a gesture.
void CKestObjectTreeView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QTreeWidget::mousePressEvent(event);
    m_pressPoint = event->pos();
    m_pressed = HitTest(m_pressPoint);
}

void CKestObjectTreeView::mouseMoveEvent(QMouseEvent* event) {
    const bool movable =
        m_pressed && m_pressed != m_hNotes && (m_pressed->m_note || m_pressed->m_folder);
    // With a drag distance of 10, a move of 6 across and 3 down adds up to 9 and is still a click,
    // while 6 and 4 starts the drag. Once started, the drag goes on even if the pointer returns.
    if (movable && !m_drag &&
        (event->pos() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        m_drag = std::make_unique<CTreeDrag>(*this, *m_pressed, m_pressPoint);
    }
    if (m_drag) m_drag->MoveTo(event->pos());
}

void CKestObjectTreeView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (m_drag) return Drop();
    CTreeItem* clicked = m_pressed == HitTest(event->pos()) ? m_pressed : nullptr;
    if (clicked) {
        OnClick(*clicked);
        QTreeWidget::mouseReleaseEvent(event);  // A second click on a folder renames it.
    }
    EndGesture();
}

// Everything needed is read before EndGesture destroys the drag. OnNotesEdited may replace the
// tree's items, so after it only the note or folder pointer is used, not the dragged item.
void CKestObjectTreeView::Drop() {
    const CTreeItem& dragged = m_drag->GetDragged();
    const CTreeItem* target = m_drag->GetTarget();
    const bool after = m_drag->InsertsAfter();
    EndGesture();
    if (!target) return;

    if (CKestNote* note = dragged.m_note) {
        MoveNote(*note, target->m_note ? NotePlace::Beside(*target->m_note, after)
                                       : NotePlace::AtEndOf(*target->m_folder));
        OnNotesEdited();
        SelectNote(note);
    } else if (CKestGroup* folder = dragged.m_folder) {
        MoveFolder(*folder, *target->m_folder);
        OnNotesEdited();
        SelectFolder(folder);
    }
}

// Also ends a drag on Escape. As m_pressed is null from then on, the button release that follows
// clicks nothing.
void CKestObjectTreeView::EndGesture() {
    m_drag.reset();
    // A press moves the focus frame, whether or not a click comes of it.
    if (std::exchange(m_pressed, nullptr))
        setCurrentItem(m_selected, 0, QItemSelectionModel::NoUpdate);
}

void CKestObjectTreeView::keyPressEvent(QKeyEvent* event) {
    if (PassKeyToMap(m_map, *event)) return;
    if (m_drag && event->key() == Qt::Key_Escape) return EndGesture();
    QTreeWidget::keyPressEvent(event);
}

/// The arrow keys open and close an item, but never leave it.
QModelIndex CKestObjectTreeView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Called for its effect of opening or closing the item; the index it returns is ignored.
    if (action == MoveLeft || action == MoveRight) QTreeWidget::moveCursor(action, modifiers);
    return currentIndex();
}

void CKestObjectTreeView::contextMenuEvent(QContextMenuEvent* event) {
    if (m_drag) return;
    // A mouse click on an item first selects it as a left click would. The keyboard, or a click on
    // empty space, keeps the current selection.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        if (CTreeItem* item = HitTest(event->pos())) OnClick(*item);
    }
    CPaneMenu menu(*this);
    FillMenu(menu);
    menu.Run(*event, viewport()->mapToGlobal(visualItemRect(m_selected).topLeft()));
}

void CKestObjectTreeView::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    if (!m_drag) return;
    // Drawn on the viewport after the items, so the drag marks lie on top of them.
    QPainter painter(viewport());
    m_drag->Draw(painter);
}

}  // namespace kest
