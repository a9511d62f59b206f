// The object tree's context menus, and what they do.

#include <QClipboard>
#include <QGuiApplication>
#include <memory>
#include <unordered_set>
#include <vector>

#include "document/kest_doc.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/ui/clipboard.h"
#include "views/kest_view.h"
#include "views/panes/gps_clipboard.h"
#include "views/panes/gps_list_view.h"
#include "views/panes/kest_object_tree_view.h"
#include "views/panes/note_edit_view.h"
#include "views/panes/pane_host.h"
#include "views/panes/pane_input.h"
#include "views/panes/tree_item.h"

namespace kest {
namespace {

// Ids name commands, not menu entries: pasting waypoints, adding a waypoint and pasting notes each
// appear in two menus under one id, with the same action behind it.
enum Id {
    kIdImportWizard = 33116,
    kIdExportWizard = 33117,
    kIdNewWaypoint = 33118,
    kIdNewRoute = 33119,
    kIdPasteWaypoints = 33122,
    kIdReverseRoute = 33124,
    kIdPasteRoute = 33125,
    kIdRouteProperties = 33126,
    kIdCutRoute = 33127,
    kIdCopyRoute = 33128,
    kIdDeleteRoute = 33129,
    kIdCutNote = 33140,
    kIdCopyNote = 33141,
    kIdPasteNotes = 33142,
    kIdDeleteNote = 33143,
    kIdCutFolder = 33144,
    kIdCopyFolder = 33145,
    kIdDeleteFolder = 33146,
    kIdRename = 33154,
    kIdNewFolder = 33155,
    kIdPrintFolder = 33158,
    kIdPrintNote = 33161,
};

}  // namespace

// Builds the menu from the selection, not from the mouse position, so contextMenuEvent moves the
// selection first. Notes and folders have complete menus of their own and return at once. The
// title and the profile branch get nothing. What remains is the GPS side: its top item offers both
// a new waypoint and a new route, the two branches below it offer their own kind plus a paste, and
// all of them, single routes included, end with the wizards.
void CKestObjectTreeView::FillMenu(CPaneMenu& menu) {
    if (m_selected->m_note) return AddNoteItems(menu, *m_selected->m_note);
    if (m_selected->m_folder) return AddFolderItems(menu, *m_selected->m_folder);
    if (m_selected == m_hRoot || m_selected == m_hProfiles) return;

    if (m_selected->m_route) AddRouteItems(menu, *m_selected->m_route);
    if (m_selected == m_hGps || m_selected == m_hGpsWaypoints)
        menu.Add(kIdNewWaypoint, "New &Waypoint...", [this] { m_host.OnNewGpsWaypoint(); });
    if (m_selected == m_hGps || m_selected == m_hGpsRoutes)
        menu.Add(kIdNewRoute, "New &Route...", [this] { m_host.OnNewGpsRoute(); });
    if (m_selected == m_hGpsWaypoints)
        menu.Add(kIdPasteWaypoints, "&Paste Waypoint(s)", [this] { m_list->PasteWaypoints(); });
    if (m_selected == m_hGpsRoutes)
        menu.Add(kIdPasteRoute, "&Paste Route", [this] {
            // The side pane switches to the list only if the paste reports success.
            if (PasteGpsText(0)) Activate(SidePaneViewType::kGpsList);
        });
    menu.AddWizards(m_host, kIdImportWizard, kIdExportWizard);
}

// The actions hold a reference to the route itself, not a copy, so the menu must run while the
// route still exists.
void CKestObjectTreeView::AddRouteItems(CPaneMenu& menu, CKestGpsRoute& route) {
    menu.Add(kIdRouteProperties, "P&roperties...", [&] { route.EditName(); });
    menu.AddSeparator();
    menu.Add(kIdCutRoute, "Cu&t", [&] {
        // A failed copy leaves the route alone. After a successful one DeleteGpsRoute still asks
        // about the waypoints, and a Cancel there keeps the route in the document with its text
        // already on the clipboard.
        if (CopyGpsText(route)) DeleteGpsRoute(route, true);
    });
    menu.Add(kIdCopyRoute, "&Copy", [&] { CopyGpsText(route); });
    menu.Add(kIdPasteWaypoints, "&Paste", [this] { m_list->PasteWaypoints(); });
    menu.Add(kIdDeleteRoute, "&Delete...", [&] { DeleteGpsRoute(route, false); });
    menu.AddSeparator();
    menu.Add(kIdNewWaypoint, "Add New &Waypoint...", [this] { m_host.OnNewGpsWaypoint(); });
    menu.Add(kIdReverseRoute, "Re&verse Direction", [&] { route.Reverse(); });
}

void CKestObjectTreeView::AddNoteItems(CPaneMenu& menu, CKestNote& note) {
    menu.Add(kIdPrintNote, "Pr&int...", [&] { m_host.PrintNote(note); });
    menu.AddSeparator();
    menu.Add(kIdCutNote, "Cu&t", [&] { CutNote(note); });
    menu.Add(kIdCopyNote, "&Copy", [&] { CopyNote(note); });
    menu.Add(kIdPasteNotes, "&Paste", [this] { OnPasteNotes(); });
    menu.Add(kIdDeleteNote, "&Delete...", [&] { DeleteNote(note, true); });
}

// A folder without a parent is the root folder. Its commands then read "Cut All Notes" or "Delete
// All Notes...", where a subfolder shows plain "Cut" and "Delete...", and it cannot be renamed.
void CKestObjectTreeView::AddFolderItems(CPaneMenu& menu, CKestGroup& folder) {
    const QString all = folder.m_pParent ? "" : " All Notes";
    menu.Add(kIdNewFolder, "&New Folder", [&] { OnNewFolder(folder); });
    if (folder.m_pParent) menu.Add(kIdRename, "&Rename", [this] { OnRename(); });
    menu.AddSeparator();
    menu.Add(kIdPrintFolder, "Pr&int" + all + "...", [&] { m_host.PrintNotesOf(folder); });
    menu.AddSeparator();
    menu.Add(kIdCutFolder, "Cu&t" + all, [&] {
        if (CopyFolder(folder)) DeleteFolder(folder, false);
    });
    menu.Add(kIdCopyFolder, "&Copy" + all, [&] { CopyFolder(folder); });
    menu.Add(kIdPasteNotes, "&Paste", [this] { OnPasteNotes(); });
    menu.Add(kIdDeleteFolder, "&Delete" + all + "...", [&] { DeleteFolder(folder, true); });
}

bool CKestObjectTreeView::DeleteGpsRoute(CKestGpsRoute& route, bool cutting) {
    // Both values go into a single arg call, so a route name that happens to contain %1 is shown
    // as it stands and not substituted again.
    const QString question =
        QString("Do you also want to %1 all the waypoints in route '%2' from this file?")
            .arg(cutting ? "cut" : "delete", route.GetDisplayName());
    const Answer answer =
        Ask({question, kWarningCaption, Buttons::YesNoCancel, Icon::Question, Answer::No});
    if (answer == Answer::Cancel) return false;

    const WaitCursor wait;
    if (answer == Answer::Yes) {
        // The waypoints must be collected while the route still exists. The set makes each lookup
        // cheap as DeleteWaypoints tests the document's waypoints, and one that the route visits
        // twice counts once. Answering No skips this block, and only the route is deleted.
        const std::vector<CKestWaypoint*> waypoints = route.GetWaypoints();
        const std::unordered_set doomed(waypoints.begin(), waypoints.end());
        m_doc.m_rootGroup.DeleteWaypoints([&](auto* each) { return doomed.contains(each); });
    }
    m_doc.DeleteGpsRoute(&route);
    m_doc.OnObjectsChanged(nullptr, true);
    m_map.Invalidate();
    return true;
}

// With the third note of a folder selected (index 2), the place is index 3 of that folder. With no
// note selected it is the end of the selected folder, and with neither, as on a GPS item, the end
// of the root folder.
NotePlace CKestObjectTreeView::GetInsertPlace() const {
    if (const CKestNote* note = GetSelectedNote()) return NotePlace::Beside(*note, true);
    return NotePlace::AtEndOf(GetSelectedFolder() ? *GetSelectedFolder() : m_doc.m_rootGroup);
}

// Runs after a change to the notes or folders and before selecting the result: the announcement is
// what leads the tree to refill, and a new note has no item to select until then.
void CKestObjectTreeView::OnNotesEdited() {
    AnnounceNotesChanged();
    m_map.RefreshObjects();
    m_doc.SetModifiedFlag();
}

// InsertNote takes ownership and hands back a plain pointer, which stays valid for the selection
// that follows.
void CKestObjectTreeView::AddNoteAt(CGeoPoint point, int level) {
    CKestNote* note =
        InsertNote(std::make_unique<CKestNote>(point, QString(), level), GetInsertPlace());
    OnNotesEdited();
    SelectNote(note, true);
}

bool CKestObjectTreeView::CopyNote(const CKestNote& note) {
    // The editor stores formatting only when it saves, so without this the export could miss what
    // was just typed.
    m_editor->SaveNote();
    return WriteClipboardText(note.ExportText());
}

bool CKestObjectTreeView::CopyFolder(const CKestGroup& folder) {
    m_editor->SaveNote();
    return WriteClipboardText(folder.ExportText());
}

void CKestObjectTreeView::CutNote(CKestNote& note) {
    if (CopyNote(note)) DeleteNote(note, false);
}

void CKestObjectTreeView::DeleteNote(CKestNote& note, bool ask) {
    if (ask && !AskOkCancel("Are you sure you want to delete this note?", kWarningCaption)) return;
    // This destroys the note, so the reference must not be used afterwards. The editor lets go of
    // a deleted note in its OnObjectDeleted.
    note.m_pFolder->m_lstNotes.Delete(&note);
    OnNotesEdited();
}

void CKestObjectTreeView::DeleteFolder(CKestGroup& folder, bool ask) {
    if (ask && !AskOkCancel("Are you sure you want to delete this folder and all of its contents?",
                            kWarningCaption)) {
        return;
    }
    // The contents go first, then the folder itself if it has a parent. The root folder is only
    // emptied and stays usable.
    folder.m_lstNotes.DeleteAll();
    folder.m_lstFolders.DeleteAll();
    if (folder.m_pParent) folder.m_pParent->m_lstFolders.Delete(&folder);
    OnNotesEdited();
}

void CKestObjectTreeView::OnPasteNotes() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        return ShowWarning(
            "Sorry. Can't read from the clipboard. It either does not contain text or is being "
            "used by another application.");
    }
    const FirstPasted first = PasteNotes(text, GetInsertPlace());
    // Text without a single readable note or folder changes nothing, so the document is not marked
    // as modified.
    if (!first.note && !first.folder) return;
    OnNotesEdited();
    first.note ? SelectNote(first.note) : SelectFolder(first.folder);
}

// The order matters: the refill creates the item, SelectFolder makes it m_selected, and OnRename
// opens the label editor on m_selected.
void CKestObjectTreeView::OnNewFolder(CKestGroup& parent) {
    CKestGroup* folder = parent.AddFolder(std::make_unique<CKestGroup>("New Folder"));
    OnNotesEdited();
    SelectFolder(folder);
    OnRename();
}

void CKestObjectTreeView::OnRename() { editItem(m_selected); }

// The "Notes and Photos" label is not a folder name, so that item is left out. An unchanged name
// returns early and does not mark the document as modified. No refill is needed, because the item
// already shows the new text.
void CKestObjectTreeView::OnLabelEdited(QTreeWidgetItem* item) {
    CKestGroup* folder = item == m_hNotes ? nullptr : CTreeItem::From(item)->m_folder;
    if (!folder || folder->m_strName == item->text(0)) return;
    folder->m_strName = item->text(0);
    m_doc.SetModifiedFlag();
}

}  // namespace kest
