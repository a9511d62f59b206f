#pragma once

#include <QTreeWidget>
#include <memory>
#include <unordered_map>

#include "document/document_observer.h"
#include "geo/geo_point.h"
#include "views/panes/note_filing.h"
#include "views/side_pane_view_type.h"

namespace kest {

class CGPSListView;
class CKestDoc;
class CKestGpsRoute;
class CKestView;
class CNoteEditView;
class CPaneHost;
class CPaneMenu;
class CTreeDrag;
class CTreeItem;

/// The document's outline: the elevation profile, the notes in their folders, the waypoints and
/// the GPS routes. What is selected here decides what shows beside it.
class CKestObjectTreeView final : public QTreeWidget, private CDocumentObserver {
public:
    CKestObjectTreeView(CPaneHost& host, CKestView& map);
    ~CKestObjectTreeView() override;

    // Items and selection (kest_object_tree_view.cpp).

    /// Call once, before anything else.
    void SetSideViews(CNoteEditView& editor, CGPSListView& list);

    /// Selects the branch that belongs to a side view, and shows that view.
    void Activate(SidePaneViewType type);
    /// These two keep the selection, and which folders are open.
    void FillNotes();
    void FillGpsRoutes();
    void UpdateNoteItem(const CKestNote& note);
    void UpdateDocumentTitle();

    /// Each shows the note editor; null stands for "Notes and Photos".
    void SelectNote(CKestNote* note, bool edit = false);
    void SelectFolder(CKestGroup* folder);
    CKestNote* GetSelectedNote() const;
    /// The root folder for "Notes and Photos".
    CKestGroup* GetSelectedFolder() const;

    /// Centres the map on the note, on the nearest level that shows it, more detailed ones first.
    void GoToNote(const CKestNote& note);
    /// At the last note it offers to start over.
    void ShowNextNote();

    // Commands (kest_object_tree_view_commands.cpp). A cut deletes only what it could copy.

    /// After the selected note, or at the end of the selected folder or the root folder.
    void AddNoteAt(CGeoPoint point, int level);
    bool CopyNote(const CKestNote& note);
    void CutNote(CKestNote& note);
    void DeleteNote(CKestNote& note, bool ask);
    /// Asks whether the waypoints go too. False when cancelled.
    bool DeleteGpsRoute(CKestGpsRoute& route, bool cutting);

protected:
    // Input (kest_object_tree_view_input.cpp).

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyboardSearch(const QString&) override {}
    /// Only Select changes the selection, so that it always agrees with the side view.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex&,
                                                         const QEvent*) const override {
        return QItemSelectionModel::NoUpdate;
    }

private:
    void OnObjectDeleted(const CKestObject& object) override { Forget(&object); }
    void OnFolderDeleted(const CKestGroup& folder) override { Forget(&folder); }
    void OnNotesChanged() override { FillNotes(); }
    void OnGpsRoutesChanged() override { FillGpsRoutes(); }
    void OnGpsListChanged(const CKestObject* focus) override;

    CTreeItem* FindItem(const void* object, CTreeItem* otherwise = nullptr) const;
    void Forget(const void* object);
    void DeleteChildren(CTreeItem& branch);
    void FillFolder(CTreeItem& parent, const CKestGroup& folder);
    void Select(CTreeItem* item);
    void SetPaneMode(SidePaneViewType type);
    bool ShowFirstNoteAfter(CTreeItem& item);

    void FillMenu(CPaneMenu& menu);
    void AddNoteItems(CPaneMenu& menu, CKestNote& note);
    void AddFolderItems(CPaneMenu& menu, CKestGroup& folder);
    void AddRouteItems(CPaneMenu& menu, CKestGpsRoute& route);
    NotePlace GetInsertPlace() const;
    bool CopyFolder(const CKestGroup& folder);
    void DeleteFolder(CKestGroup& folder, bool ask);
    void OnPasteNotes();
    void OnNewFolder(CKestGroup& parent);
    void OnRename();
    void OnLabelEdited(QTreeWidgetItem* item);
    void OnNotesEdited();

    /// Null also on the button that opens and closes an item.
    CTreeItem* HitTest(QPoint point) const;
    void OnClick(CTreeItem& item);
    void Drop();
    void EndGesture();

    CPaneHost& m_host;
    CKestView& m_map;
    CKestDoc& m_doc;
    CNoteEditView* m_editor = nullptr;
    CGPSListView* m_list = nullptr;

    CTreeItem* m_hRoot;
    CTreeItem* m_hProfiles;
    CTreeItem* m_hNotes;
    CTreeItem* m_hGps;
    CTreeItem* m_hGpsWaypoints;
    CTreeItem* m_hGpsRoutes;
    /// By the address of the note, folder or route.
    std::unordered_map<const void*, CTreeItem*> m_items;
    CTreeItem* m_selected;
    SidePaneViewType m_nPaneMode = SidePaneViewType::kEmpty;

    CTreeItem* m_pressed = nullptr;
    QPoint m_pressPoint;
    std::unique_ptr<CTreeDrag> m_drag;
};

}  // namespace kest
