/*
 * Drives the map view's context menus with simulated right clicks and checks what the chosen items
 * do to the document, the active route and the windows beside the map. The fixture lays out one
 * route and one loose waypoint at fixed pixels, and the cases pick items by their text or list
 * them by id. Menus and dialogs are answered by expectations queued before the click that opens
 * them, so the order of those lines matters.
 */
#include <QMenu>
#include <QTest>

#include "views/editing_fixture.h"

namespace kest::test {
namespace {

class ContextMenus : public EditingTest {
protected:
    // Lies on the leg from A at (100, 200) to B at (400, 200), well away from both waypoints, so a
    // click here meets the leg and not an end of it.
    static constexpr PixelPoint kLeg{200, 200};
    static constexpr PixelPoint kLoose{300, 300};

    /// A and B make the active route; C lies beside it.
    ContextMenus() {
        // The order makes the layout: C is added while no route has been made active and stays
        // loose, whereas A and B are added after R is active and join it.
        mapFrame.tool = KestMapTool::kWaypoint;
        view.AddWaypoint({.position = view.ClientToGeo(kLoose), .name = "C"});
        frame.SetActiveGpsRoute(&route);
        view.AddWaypoint({.position = view.ClientToGeo({100, 200}), .name = "A"});
        view.AddWaypoint({.position = view.ClientToGeo({400, 200}), .name = "B"});
        // Laying out the map modifies the document, so the flag is cleared for the cases that test
        // it.
        doc.SetModifiedFlag(false);
    }

    void Pick(PixelPoint point, const QString& item) {
        prompts.ExpectMenu(PickMenuItem(item));
        RightClick(point);
    }
    /// The ids of the items at `point` that pass `test`. The menu is dismissed.
    QStringList Items(PixelPoint point, const std::function<bool(QAction&)>& test) {
        // Captured by reference and filled while the menu is open, which happens inside
        // RightClick. Items whose object name is not a nonzero number are left out. The ids are
        // sorted as text, so expected lists must be in that order too.
        QStringList ids;
        prompts.ExpectMenu([&](QMenu& menu) {
            SaveScreenshot(menu, "menu " + menu.actions()[0]->objectName());
            for (QAction* item : menu.findChildren<QAction*>()) {
                if (item->objectName().toInt() != 0 && test(*item)) ids << item->objectName();
            }
            return nullptr;
        });
        RightClick(point);
        ids.sort();
        return ids;
    }

    // Initialised before the constructor's body runs, which needs the route to make it active.
    CKestGpsRoute& route = *doc.AddGpsRoute("R");
};

TEST_F(ContextMenus, AWaypointJoinsAndLeavesTheRouteIsLabelledAndDeleted) {
    EXPECT_EQ(Items(kLoose, [](QAction& item) { return !item.isEnabled(); }),
              (QStringList{"33014", "33017"}));
    Pick(kLoose, "Copy");
    EXPECT_EQ(neighbours.calls, QStringList{"copy C"});
    // Copying a waypoint is expected to set the modified flag, unlike copying a note in the case
    // further down.
    EXPECT_TRUE(doc.IsModified());

    Pick(kLoose, "Add to Active Route");
    EXPECT_EQ(Names(route), "A B C");
    Pick({400, 200}, "Remove from Active Route");
    EXPECT_EQ(Names(route), "A C");

    doc.FindWaypoint("C")->m_strComment = "Water";
    Pick(kLoose, "Create Text Label...");
    const QString text = root.m_lstTexts.front()->m_strText;
    EXPECT_TRUE(text.startsWith("C,37°") && text.endsWith(" W,Water")) << text.toStdString();

    // Pick cannot be used here, because the question about deleting must be queued between the
    // menu and the click.
    prompts.ExpectMenu(PickMenuItem("Delete..."));
    prompts.Expect("Are you sure you want to delete this waypoint?");
    RightClick(kLoose);
    EXPECT_EQ(Names(route), "A");
}

TEST_F(ContextMenus, ALegActsOnTheActiveRoute) {
    Pick(kLeg, "Insert New Waypoint...");
    Pick({150, 200}, "Reverse Route");
    // The new waypoint 001 stands at x = 200, so the route was A 001 B before it was reversed. The
    // leg at x = 150 now runs from 001 to A, which is why the profile below is "to A".
    EXPECT_EQ(Names(route), "B 001 A");
    Pick({150, 200}, "Build Profile for Leg");
    EXPECT_EQ(neighbours.calls, QStringList{"profile to A"});

    prompts.ExpectMenu(PickMenuItem("Properties..."));
    prompts.ExpectDialog(Drive([](DialogDriver& editor) {
        editor.Type(1027, "HOME");
        editor.Ok();
    }));
    RightClick({150, 200});
    Pick({150, 200}, "Create Text Label for Route...");
    EXPECT_EQ(root.m_lstTexts.front()->m_strText, "Route \"HOME\": " + route.GetLengthText());

    Pick({150, 200}, "Close (Deactivate Route)");
    EXPECT_EQ(frame.GetActiveGpsRoute(), nullptr);
    // No menu is expected from this click: on a route that is not active it makes the route active
    // again.
    RightClick({150, 200});
    EXPECT_EQ(frame.GetActiveGpsRoute(), &route);
}

TEST_F(ContextMenus, OnlyCuttingOrDeletingANoteModifiesTheDocument) {
    mapFrame.tool = KestMapTool::kZoom;
    neighbours.AddNoteAt(view.ClientToGeo({300, 100}), 5);
    view.RefreshObjects();
    Pick({300, 100}, "Copy");
    Pick({300, 100}, "Edit");
    EXPECT_FALSE(doc.IsModified());
    // The recording neighbour merely notes the cut, so the modified flag has to come from the
    // view's side of the command.
    Pick({300, 100}, "Cut");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(neighbours.calls, (QStringList{"copy note", "edit note", "cut note"}));
}

TEST_F(ContextMenus, TheBareMapOffersLevelsAndMagnificationsAboutTheClick) {
    constexpr PixelPoint kBare{450, 80};
    const auto isChecked = [](QAction& item) { return item.isChecked(); };
    EXPECT_EQ(Items(kBare, isChecked), (QStringList{"33035", "33045"}));
    Click(kBare);
    EXPECT_EQ(root.m_lstWaypoints.size(), 3u) << "the click that dismisses a menu places nothing";

    Pick(kBare, "About This Map...");
    EXPECT_TRUE(mapFrame.calls.back().startsWith("about"));
    // Taken before the pick, since the command recentres the view and the same pixel then means
    // another place.
    CGeoPoint clicked = view.ClientToGeo(kBare);
    Pick(kBare, "Reduce 33%");
    EXPECT_TRUE(IsAt(clicked, kCenter));
    EXPECT_EQ(Items(kBare, isChecked), (QStringList{"33033", "33045"}));

    clicked = view.ClientToGeo(kBare);
    Pick(kBare, doc.FormatLevelName(4));
    EXPECT_EQ(view.GetLevel(), 4);
    EXPECT_TRUE(IsAt(clicked, kCenter));
    EXPECT_FALSE(Items(kBare, [](QAction&) { return true; }).contains("33062"));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ContextMenus, ARightClickFindsItsObjectWithoutAMoveBeforeIt) {
    MoveTo({450, 80});
    prompts.ExpectMenu(PickMenuItem("Copy"));
    // Sent straight to the view, because RightClick would move the pointer there first. The last
    // move was to bare map, so a view that relied on it would miss C.
    QTest::mouseClick(&view, Qt::RightButton, {}, kLoose);
    EXPECT_EQ(neighbours.calls, QStringList{"copy C"});
}

}  // namespace
}  // namespace kest::test
