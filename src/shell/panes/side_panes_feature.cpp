/*
 * Builds the object tree, note editor and GPS list, ties them together and stands between them and
 * the rest of the frame. Frame events, such as a new active route, come in as overrides and are
 * passed to the views; requests for printing, GPS exchange or another pane go out to the frame's
 * features, commands and panes. Route commands change the document or the active route first and
 * then bring the views up to date.
 */
#include "shell/panes/side_panes_feature.h"

#include "document/kest_doc.h"
#include "prefs/kest_prefs.h"
#include "shell/frame/main_frame.h"
#include "shell/printing/print_feature.h"
#include "views/panes/gps_list_view.h"
#include "views/panes/kest_object_tree_view.h"
#include "views/panes/note_edit_view.h"

namespace kest {

// The editor is given the tree, so the tree has to exist first; SetSideViews then closes the
// circle by telling the tree of the other two.
CSidePanesFeature::CSidePanesFeature(CMainFrame& frame)
    : CFrameFeature(frame),
      m_tree(new CKestObjectTreeView(*this, MapView())),
      m_editor(new CNoteEditView(*m_tree, MapView())),
      m_list(new CGPSListView(*this, MapView())) {
    m_tree->SetSideViews(*m_editor, *m_list);
    Panes().SetObjectTree(m_tree);
    Panes().SetSideView(SidePaneViewType::kNotes, m_editor);
    Panes().SetSideView(SidePaneViewType::kGpsList, m_list);
    // With the tree as receiver, Qt drops the connection by itself when the tree or the frame is
    // destroyed.
    QObject::connect(&frame, &QWidget::windowTitleChanged, m_tree,
                     &CKestObjectTreeView::UpdateDocumentTitle);

    // The hooks capture this object, so they may be called only while it lives.
    FrameHooks& hooks = frame.Hooks();
    hooks.selectedNote = [this] { return m_tree->GetSelectedNote(); };
    hooks.selectedWaypoints = [this] { return m_list->GetSelectedItems(); };
    hooks.deleteActiveGpsRoute = [this] {
        CKestGpsRoute* route = m_frame.GetActiveGpsRoute();
        // Without an active route the answer is false and the tree is not asked.
        return route && m_tree->DeleteGpsRoute(*route, false);
    };

    Commands()[kIdNewGpsWaypoint].Run([this] { OnNewGpsWaypoint(); });
    Commands()[kIdNewGpsRoute].Run([this] { OnNewGpsRoute(); });
    Commands()[kIdCloseRoutes].Run([this] { OnCloseRoutes(); });
    Commands()[kIdReverseActiveRoute].Run([this] { OnReverseActiveRoute(); });
}

void CSidePanesFeature::OnSidePaneActivated(SidePaneViewType type) { m_tree->Activate(type); }

// Both views show positions as text, so the editor redoes its location and the list is filled
// again.
void CSidePanesFeature::OnCoordinateFormatChanged() {
    m_editor->UpdateLocation();
    m_list->FillList();
}

void CSidePanesFeature::OnActiveGpsRouteChanged() {
    m_tree->Activate(SidePaneViewType::kGpsList);
    MapView().Invalidate();
}

void CSidePanesFeature::OnNewGpsWaypoint() {
    MapView().AddWaypoint({});
    m_tree->Activate(SidePaneViewType::kGpsList);
    m_frame.SelectTool(KestMapTool::kWaypoint);
}

void CSidePanesFeature::OnNewGpsRoute() {
    // The user is asked for a name only if the route editor is switched on in the preferences;
    // otherwise the name is an empty string.
    const QString name =
        Prefs().ShowRouteEditor ? Doc().PromptGpsRouteName(kNoRouteName, {}) : QString();
    // Leaves before anything is added, so the document and the active route stay as they were.
    if (name == kNoRouteName) return;
    // The new route is made active before the change is announced, so views that refresh on the
    // announcement already find it active.
    m_frame.SetActiveGpsRoute(Doc().AddGpsRoute(name));
    Doc().OnObjectsChanged(nullptr, true);
    m_frame.SelectTool(KestMapTool::kWaypoint);
}

void CSidePanesFeature::OnCloseRoutes() {
    m_frame.SetActiveGpsRoute(nullptr);
    m_tree->Activate(SidePaneViewType::kGpsList);
}

void CSidePanesFeature::OnReverseActiveRoute() {
    // Does nothing when no route is active.
    if (CKestGpsRoute* route = m_frame.GetActiveGpsRoute()) route->Reverse();
}

void CSidePanesFeature::SetSidePaneView(SidePaneViewType type) { Panes().SetSidePaneView(type); }

// Runs the frame's command, so the pane and the command share one handler.
void CSidePanesFeature::OnGpsImport() { Commands().Execute(kIdGpsImport); }

void CSidePanesFeature::OnGpsExport() { Commands().Execute(kIdGpsExport); }

void CSidePanesFeature::PrintNote(CKestNote& note) {
    // The frame must have a CPrintFeature by the time a note is printed; it is looked up on each
    // call, so it need not exist when this feature is made.
    CPrintFeature& printing = *m_frame.FindFeature<CPrintFeature>();
    printing.GetNotePrinter().PrintNote(&note);
    // The print dialog may have changed the paper.
    printing.OnSettingsChanged();
}

void CSidePanesFeature::PrintNotesOf(CKestGroup& folder) {
    CPrintFeature& printing = *m_frame.FindFeature<CPrintFeature>();
    printing.GetNotePrinter().PrintNotesOf(&folder);
    printing.OnSettingsChanged();
}

void CSidePanesFeature::AddNoteAt(CGeoPoint point, int level) { m_tree->AddNoteAt(point, level); }

void CSidePanesFeature::SelectNote(CKestNote& note, bool edit) { m_tree->SelectNote(&note, edit); }

void CSidePanesFeature::OnNoteMoved(CKestNote&) { m_editor->UpdateLocation(); }

void CSidePanesFeature::CutNote(CKestNote& note) { m_tree->CutNote(note); }

void CSidePanesFeature::CopyNote(CKestNote& note) { m_tree->CopyNote(note); }

void CSidePanesFeature::DeleteNote(CKestNote& note) { m_tree->DeleteNote(note, true); }

void CSidePanesFeature::CutWaypoint(CKestWaypoint& waypoint) { m_list->CutWaypoints(&waypoint); }

void CSidePanesFeature::CopyWaypoint(CKestWaypoint& waypoint) { m_list->CopyWaypoints(&waypoint); }

void CSidePanesFeature::DeleteWaypoint(CKestWaypoint& waypoint) {
    m_list->DeleteWaypoints(&waypoint);
}

}  // namespace kest
