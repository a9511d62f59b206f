/*
 * Keeps a tree of the document's notes, folders and GPS routes, and switches the pane beside it to
 * suit what is selected. m_items maps the address of a document object to its tree item; the fill
 * functions throw a branch away, build it anew and find the former selection again through that
 * map. m_selected always points to a live item, so it has to move elsewhere before its item is
 * deleted. SelectNote, SelectFolder and Activate set the pane mode as well as the selection.
 */
#include "views/panes/kest_object_tree_view.h"

#include <vector>

#include "document/kest_doc.h"
#include "document/objects/note_marker.h"
#include "platform/services/prompts.h"
#include "views/kest_view.h"
#include "views/panes/gps_list_view.h"
#include "views/panes/note_edit_view.h"
#include "views/panes/pane_host.h"
#include "views/panes/tree_drag.h"
#include "views/panes/tree_item.h"

namespace kest {
namespace {

constexpr int kIndent = 14;

/// 0 when the present level will do, or no level shows the note.
int LevelShowing(const CKestNote& note, int present, int highest) {
    // Starts at the present level and tries the higher numbers first, then the lower ones from the
    // nearest down. At level 3 of 5, a note shown on 2 and 5 gives 5, and one shown on 1 and 2
    // gives 2.
    for (int level = present; level <= highest; ++level) {
        if (note.IsShownOnLevel(level)) return level == present ? 0 : level;
    }
    for (int level = present - 1; level >= 1; --level) {
        if (note.IsShownOnLevel(level)) return level;
    }
    return 0;
}

}  // namespace

CKestObjectTreeView::CKestObjectTreeView(CPaneHost& host, CKestView& map)
    : m_host(host),
      m_map(map),
      m_doc(map.GetDocument()),
      m_hRoot(new CTreeItem(invisibleRootItem(), m_doc.GetTitle(), CTreeItem::kMapSheet)),
      m_hProfiles(new CTreeItem(m_hRoot, "Elevation Profile", CTreeItem::kProfiles)),
      m_hNotes(new CTreeItem(m_hRoot, "Notes and Photos", CTreeItem::kNotes)),
      m_hGps(new CTreeItem(m_hRoot, "GPS", CTreeItem::kWaypoints)),
      m_hGpsWaypoints(new CTreeItem(m_hGps, "Waypoints", CTreeItem::kWaypoints)),
      m_hGpsRoutes(new CTreeItem(m_hGps, "Routes", CTreeItem::kRoutes)),
      m_selected(m_hRoot) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setIndentation(kIndent);
    setIconSize({kNoteImageSize, kNoteImageSize});
    setFrameShape(NoFrame);
    setEditTriggers(SelectedClicked | EditKeyPressed);

    // The branch stands for the root folder, so selecting it counts as selecting a folder. The
    // root group has no entry in m_items; looking it up falls back to this branch.
    m_hNotes->m_folder = &m_doc.m_rootGroup;
    m_hRoot->setExpanded(true);
    m_hGps->setExpanded(true);
    Select(m_hRoot);
    connect(this, &QTreeWidget::itemChanged, this, &CKestObjectTreeView::OnLabelEdited);
}

CKestObjectTreeView::~CKestObjectTreeView() = default;

// Has to come before the first change of pane mode, since SetPaneMode uses the editor for every
// mode but the notes, and Activate uses the list.
void CKestObjectTreeView::SetSideViews(CNoteEditView& editor, CGPSListView& list) {
    m_editor = &editor;
    m_list = &list;
}

void CKestObjectTreeView::Activate(SidePaneViewType type) {
    SetPaneMode(type);
    switch (type) {
    case SidePaneViewType::kEmpty:
        return Select(m_hRoot);
    case SidePaneViewType::kProfile:
        return Select(m_hProfiles);
    case SidePaneViewType::kNotes:
        m_hNotes->setExpanded(true);
        // The notes tool comes here before each new note, which belongs at the selection.
        if (!GetSelectedNote() && !GetSelectedFolder()) SelectNote(nullptr);
        return;
    case SidePaneViewType::kGpsList:
        CKestGpsRoute* route = GetFrameHost().GetActiveGpsRoute();
        // Without an active route the pointer is null: the list then shows all waypoints, and the
        // lookup below falls back to the Waypoints branch.
        m_list->ShowRoute(route);
        return Select(FindItem(route, m_hGpsWaypoints));
    }
}

void CKestObjectTreeView::SetPaneMode(SidePaneViewType type) {
    // The editor lets go of its note before another pane takes its place. In notes mode it is left
    // alone, so callers set or clear the note themselves.
    if (type != SidePaneViewType::kNotes) m_editor->SetNote(nullptr);
    m_nPaneMode = type;
    m_host.SetSidePaneView(type);
}

// Uses the object only as an address, so null, or an object that is gone from the document, is a
// valid question and gives the fallback.
CTreeItem* CKestObjectTreeView::FindItem(const void* object, CTreeItem* otherwise) const {
    const auto found = m_items.find(object);
    return found == m_items.end() ? otherwise : found->second;
}

void CKestObjectTreeView::Forget(const void* object) {
    // Takes the entry out of the map, so that a later object at the same address does not find
    // this item. The item itself stays in the tree until its branch is filled again.
    if (const auto entry = m_items.extract(object)) entry.mapped()->Forget();
}

// The order matters: the map entries go while the items still exist, because the test walks up
// their parents; then the selection moves to the branch; only then are the items deleted.
void CKestObjectTreeView::DeleteChildren(CTreeItem& branch) {
    EndGesture();
    const auto isInBranch = [&branch](const QTreeWidgetItem* item) {
        // Begins with the parent, so the branch does not count as lying in itself and keeps both
        // its map entry and its selection.
        do item = item->parent();
        while (item && item != &branch);
        return item != nullptr;
    };
    std::erase_if(m_items, [&](const auto& entry) { return isInBranch(entry.second); });
    if (isInBranch(m_selected)) Select(&branch);
    qDeleteAll(branch.takeChildren());
}

void CKestObjectTreeView::FillNotes() {
    // If the selected note or folder is gone, the nearest folder around it takes over.
    const CTreeItem* kept = m_selected;
    while (kept && !kept->m_note && !kept->m_folder) kept = CTreeItem::From(kept->parent());
    // Remembered by the object's address, as the tree items are about to be deleted. If the
    // selection lies outside the notes, the walk ends at null and the selection is left alone.
    const void* selected = nullptr;
    if (kept) selected = kept->m_note ? static_cast<const void*>(kept->m_note) : kept->m_folder;
    std::vector<const void*> expanded;
    for (const auto& [object, item] : m_items) {
        if (item->m_folder && item->isExpanded()) expanded.push_back(object);
    }

    DeleteChildren(*m_hNotes);
    FillFolder(*m_hNotes, m_doc.m_rootGroup);

    for (const void* folder : expanded) {
        if (CTreeItem* item = FindItem(folder)) item->setExpanded(true);
    }
    // DeleteChildren may have moved the selection to the branch; this puts it back on the new
    // item, or on the branch if the object has none.
    if (selected) Select(FindItem(selected, m_hNotes));
}

// Notes come before subfolders at each depth. A new item is appended to its parent, which owns it,
// and is entered in the map so that it can be found by its object.
void CKestObjectTreeView::FillFolder(CTreeItem& parent, const CKestGroup& folder) {
    for (CKestNote* note : folder.m_lstNotes) m_items[note] = new CTreeItem(&parent, *note);
    for (CKestGroup* child : folder.m_lstFolders) {
        auto* item = new CTreeItem(&parent, *child);
        m_items[child] = item;
        FillFolder(*item, *child);
    }
}

void CKestObjectTreeView::FillGpsRoutes() {
    DeleteChildren(*m_hGpsRoutes);
    for (CKestGpsRoute* route : m_doc.m_rootGroup.m_lstGpsRoutes)
        m_items[route] = new CTreeItem(m_hGpsRoutes, *route);
    // Deleting the items may have left the selection on the Routes branch. In the other modes it
    // is not moved to a route, since it belongs to what that pane shows.
    if (m_nPaneMode == SidePaneViewType::kGpsList)
        Select(FindItem(GetFrameHost().GetActiveGpsRoute(), m_hGpsWaypoints));
}

/// A route without a name is called after its first and last waypoints.
void CKestObjectTreeView::OnGpsListChanged(const CKestObject*) {
    for (int i = 0; i < m_hGpsRoutes->childCount(); ++i)
        CTreeItem::From(m_hGpsRoutes->child(i))->Refresh();
}

void CKestObjectTreeView::UpdateNoteItem(const CKestNote& note) {
    if (CTreeItem* item = FindItem(&note)) item->Refresh();
}

void CKestObjectTreeView::UpdateDocumentTitle() { m_hRoot->setText(0, m_doc.GetTitle()); }

void CKestObjectTreeView::Select(CTreeItem* item) {
    // The selected note's marker stands out on the map.
    if (item != m_selected && (item->m_note || m_selected->m_note)) m_map.Invalidate();
    m_selected = item;
    for (QTreeWidgetItem* above = item->parent(); above; above = above->parent())
        above->setExpanded(true);
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
}

// A null note selects the Notes branch and leaves the editor empty.
void CKestObjectTreeView::SelectNote(CKestNote* note, bool edit) {
    SetPaneMode(SidePaneViewType::kNotes);
    Select(FindItem(note, m_hNotes));
    m_editor->SetNote(note, edit);
}

void CKestObjectTreeView::SelectFolder(CKestGroup* folder) {
    SetPaneMode(SidePaneViewType::kNotes);
    Select(FindItem(folder, m_hNotes));
    // SetPaneMode does not clear the editor in notes mode, so it is done here; otherwise the last
    // note would stay open beside a selected folder.
    m_editor->SetNote(nullptr);
}

CKestNote* CKestObjectTreeView::GetSelectedNote() const { return m_selected->m_note; }

CKestGroup* CKestObjectTreeView::GetSelectedFolder() const { return m_selected->m_folder; }

void CKestObjectTreeView::GoToNote(const CKestNote& note) {
    m_map.GoTo(note.GetPosition(), LevelShowing(note, m_map.GetLevel(), m_doc.m_nLevels));
}

void CKestObjectTreeView::ShowNextNote() {
    // The search runs only if a note or folder is selected, and the question below comes only
    // after it has found nothing.
    if ((!GetSelectedNote() && !GetSelectedFolder()) || ShowFirstNoteAfter(*m_selected)) return;
    if (AskOkCancel("You have reached the end of the file. Would you like to start over at the "
                    "beginning?",
                    "End of file") &&
        ShowFirstNoteAfter(*m_hNotes)) {
        scrollToItem(m_hNotes);
    }
}

// Walks down the tree in the order of its rows, children before siblings. The GPS branch follows
// the notes and ends the search, so the item must stand above that branch; from below it the walk
// would miss its end.
bool CKestObjectTreeView::ShowFirstNoteAfter(CTreeItem& item) {
    QTreeWidgetItemIterator walk(&item);
    // The iterator begins on the item itself, which is skipped so that the selected note does not
    // find itself.
    for (++walk; *walk != m_hGps; ++walk) {
        if (CTreeItem* next = CTreeItem::From(*walk); next->m_note) {
            OnClick(*next);
            return true;
        }
    }
    return false;
}

}  // namespace kest
