/*
 * Declares the feature that owns the link between the side panes and the frame. It answers the
 * frame through CFrameFeature and the views through two host interfaces, whose private inheritance
 * lets only this class hand itself out as a host. Other code reaches the views through the three
 * getters.
 */
#pragma once

#include "shell/frame/frame_feature.h"
#include "views/editing_hosts.h"
#include "views/panes/pane_host.h"

namespace kest {

// Names are enough here, since the class holds pointers and returns references; code that uses a
// view includes its header.
class CGPSListView;
class CKestObjectTreeView;
class CNoteEditView;

/// The object tree with the note editor and the GPS list, and the commands that make, close and
/// reverse GPS routes by hand.
class CSidePanesFeature final : public CFrameFeature, private CPaneHost, private CSidePanes {
public:
    explicit CSidePanesFeature(CMainFrame& frame);

    // The views are made in the constructor, so the references hold from then on, for as long as
    // the panes keep the views.
    CKestObjectTreeView& GetObjectTree() const { return *m_tree; }
    CNoteEditView& GetNoteEditor() const { return *m_editor; }
    CGPSListView& GetGpsList() const { return *m_list; }

private:
    void OnSidePaneActivated(SidePaneViewType type) override;
    void OnCoordinateFormatChanged() override;
    void OnActiveGpsRouteChanged() override;

    void SetSidePaneView(SidePaneViewType type) override;
    void OnNewGpsWaypoint() override;
    void OnNewGpsRoute() override;
    void OnGpsImport() override;
    void OnGpsExport() override;
    void PrintNote(CKestNote& note) override;
    void PrintNotesOf(CKestGroup& folder) override;

    void AddNoteAt(CGeoPoint point, int level) override;
    void SelectNote(CKestNote& note, bool edit) override;
    void OnNoteMoved(CKestNote& note) override;
    void CutNote(CKestNote& note) override;
    void CopyNote(CKestNote& note) override;
    void DeleteNote(CKestNote& note) override;
    void CutWaypoint(CKestWaypoint& waypoint) override;
    void CopyWaypoint(CKestWaypoint& waypoint) override;
    void DeleteWaypoint(CKestWaypoint& waypoint) override;

    void OnCloseRoutes();
    void OnReverseActiveRoute();

    // The frame's panes own these.
    CKestObjectTreeView* m_tree;
    // Must stay below m_tree: members are made in the order of declaration, and the editor's
    // constructor takes the tree.
    CNoteEditView* m_editor;
    CGPSListView* m_list;
};

}  // namespace kest
