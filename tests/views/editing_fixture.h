#pragma once

#include "document/ui/editor_dialogs.h"
#include "support/ui/dialog_driver.h"
#include "support/views/map_view_fixture.h"
#include "views/editing_hosts.h"

namespace kest::test {

/// The windows beside the map, which only note what they are asked.
struct RecordingNeighbours final : CSidePanes, CProfileBuilder, CFlyOverPilot {
    // Changes the document and leaves no entry in `calls`, as DeleteWaypoint does too: cases look
    // for the effects of these two in the document itself.
    void AddNoteAt(CGeoPoint point, int level) override {
        GetActiveDocument()->m_rootGroup.AddNote(std::make_unique<CKestNote>(point, "", level));
    }
    void SelectNote(CKestNote&, bool edit) override { calls << (edit ? "edit note" : "show note"); }
    void OnNoteMoved(CKestNote&) override { calls << "note moved"; }
    void CutNote(CKestNote&) override { calls << "cut note"; }
    void CopyNote(CKestNote&) override { calls << "copy note"; }
    void DeleteNote(CKestNote&) override { calls << "delete note"; }
    void CutWaypoint(CKestWaypoint& waypoint) override { calls << "cut " + waypoint.GetName(); }
    void CopyWaypoint(CKestWaypoint& waypoint) override { calls << "copy " + waypoint.GetName(); }
    void DeleteWaypoint(CKestWaypoint& waypoint) override {
        GetActiveDocument()->DeleteWaypoint(&waypoint);
    }
    void BuildProfile(CKestObject&) override { calls << "profile"; }
    void BuildProfile(const CKestGpsLeg& leg) override {
        calls << "profile to " + leg.m_pTo->GetName();
    }
    void FlyAlong(CKestRoute&) override { calls << "fly"; }

    QStringList calls;
};

/// A map with the real editors, none of which opens by itself.
class EditingTest : public MapViewTest {
protected:
    EditingTest() {
        // An editor that opened unasked would be a dialog that the case has not queued an answer
        // for.
        prefs.ShowRouteProperties = prefs.ShowAzimuthProperties = 0;
        prefs.ShowSymbolProperties = prefs.ShowTextProperties = prefs.ShowWaypointEditor = 0;
    }

    void RightClick(PixelPoint point) {
        // The move comes first, as it would with a real mouse, so the view has seen the pointer at
        // this place before the button goes down.
        MoveTo(point);
        Click(point, Qt::RightButton);
    }
    /// Expects a dialog that one button closes.
    void ExpectButton(int id) {
        prompts.ExpectDialog(Drive([id](DialogDriver& dialog) { dialog.Click(id); }));
    }
    bool IsAt(CGeoPoint point, PixelPoint pixel) const {
        // Allows for rounding between pixels and coordinates: the offsets across and down are
        // added, so (1, 1) passes and (2, 1) does not.
        return (view.GeoToClient(point) - pixel).manhattanLength() <= 2;
    }
    /// The names of a route's waypoints, with a blank between them.
    static QString Names(const CKestGpsRoute& route) {
        QStringList names;
        for (const CKestWaypoint* waypoint : route.GetWaypoints()) names << waypoint->GetName();
        return names.join(' ');
    }

    // Members of the derived fixture, so they are built after the map view's fixture and destroyed
    // before it.
    CEditorDialogs editors;
    RecordingNeighbours neighbours;
};

}  // namespace kest::test
