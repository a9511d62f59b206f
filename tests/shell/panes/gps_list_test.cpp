/*
 * Drives the waypoint list beside the map with simulated clicks and keys, and compares its cells,
 * order and selection with the document. Add and AddLoop fill the document and notify the views;
 * the item chosen in the tree decides whether the list shows the file's waypoints or those of a
 * route. The helpers read the list through its model or click where a row is drawn. Dialogs, menus
 * and questions run inside the action that opens them, so their answers are registered with
 * prompts beforehand. What Delete means depends on the tool, the mouse position and whether a
 * route is shown.
 */
#include <QHeaderView>

#include "shell/panes/side_panes_fixture.h"
#include "support/views/tool_state.h"

namespace kest::test {
namespace {

using enum CGpsListModel::Column;

class GpsList : public SidePanesTest {
protected:
    // The change is announced so that the list can show the row, and the modified flag is cleared
    // last, so that a later IsModified speaks only of what the test did. Without an elevation the
    // cell reads NA; a time of 0 means never stamped.
    CKestWaypoint* Add(const QString& name, double longitude, double latitude,
                       int feet = kNoElevation, int64_t time = 0) {
        CKestWaypoint* waypoint =
            Doc().AddWaypoint(name, CGeoPoint::FromDegrees(longitude, latitude), feet, time);
        Doc().OnObjectsChanged(nullptr, false);
        Doc().SetModifiedFlag(false);
        return waypoint;
    }

    /// A, B, A, C, shown in the list.
    CKestGpsRoute* AddLoop() {
        // A is one waypoint entered twice. The route has four rows but the file only three
        // waypoints, which lets a test tell the removal of a row from that of a waypoint.
        CKestWaypoint* a = Add("A", -119, 37);
        CKestGpsRoute* route = Doc().AddGpsRoute("LOOP");
        for (CKestWaypoint* each : {a, Add("B", -119, 37.1), a, Add("C", -119.1, 37)})
            route->AddWaypoint(each);
        Doc().OnObjectsChanged(nullptr, true);
        Doc().SetModifiedFlag(false);
        ClickItem("LOOP");
        return route;
    }

    static QString Cell(int row, int column) {
        return List().model()->index(row, column).data().toString();
    }
    static QString Heading(int column) {
        return List().model()->headerData(column, Qt::Horizontal).toString();
    }
    static QString Names() {
        QStringList names;
        // Rows are read in the order shown, so one string checks both sorting and membership.
        for (int row = 0; row < List().model()->rowCount(); ++row) names << Cell(row, kName);
        return names.join(' ');
    }
    static QPoint RowPoint(int row) {
        // In viewport coordinates, which the mouse events sent to the viewport need. The row has
        // to be scrolled into view.
        return List().visualRect(List().model()->index(row, kName)).center();
    }
    static void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(List().viewport(), Qt::LeftButton, modifiers, RowPoint(row));
    }
    static void ClickHeading(int column) {
        QHeaderView& header = *List().header();
        // Twenty pixels into the section keeps clear of its edge, where a press would resize the
        // column.
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          {header.sectionViewportPosition(column) + 20, header.height() / 2});
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&List(), key, modifiers);
    }
    /// As drawn at the right end of a left-aligned heading: 1 for an arrow that points up (its
    /// widest row at the bottom), -1 for one that points down, 0 for none.
    static int ArrowOver(int column) {
        constexpr int kArrowBox = 16;
        constexpr int kBorder = 2;
        QHeaderView& header = *List().header();
        // The loops below use widget coordinates as pixel positions, which match only at a device
        // pixel ratio of 1.
        const QImage image = header.grab().toImage();
        const int right = header.sectionViewportPosition(column) + header.sectionSize(column);
        std::vector<int> widths;
        // Counts the dark pixels of each image row in a strip 14 pixels wide and keeps the rows
        // that have some, from top to bottom. Widths 1, 3, 5, 7 give 1 and 7, 5, 3, 1 give -1; a
        // single row or equal ends count as no arrow. Heading text that reached into the strip
        // would be counted too.
        for (int y = 0; y < image.height(); ++y) {
            int dark = 0;
            for (int x = right - kArrowBox; x < right - kBorder; ++x)
                dark += qGray(image.pixel(x, y)) < 128;
            if (dark > 0) widths.push_back(dark);
        }
        if (widths.size() < 2 || widths.front() == widths.back()) return 0;
        return widths.back() > widths.front() ? 1 : -1;
    }
};

TEST_F(GpsList, ShowsEachWaypointAsThePreferencesAsk) {
    Prefs().TimeFormat = 0;
    // A billion seconds after the start of 1970 is 9 September 2001, 01:46:40 UTC, as the row
    // below shows. PARIS is stamped a second later and so comes second.
    Add("CAMP", -122.25, 37.5, 1000, 1'000'000'000)->m_strComment = "By the lake";
    Add("PARIS", 2.35, 48.85, kNoElevation, 1'000'000'001);
    Settle();
    SaveScreenshot(Frame(), "gps_list");

    QStringList row;
    for (int column = 0; column < kColumnCount; ++column) row << Cell(0, column);
    EXPECT_EQ(row.join('|'), QString("CAMP|37°30.000' N|122°15.000' W|1000 ft.|09/09/01 01:46:40|"
                                     "Yes|NA|NA|By the lake"));
    EXPECT_EQ(Cell(1, kElevation) + Cell(1, kInRegion), "NANo");

    // 1000 feet are 304.8 metres, shown as 305.
    Prefs().ElevationFormat = 1;
    Prefs().CoordDisplay = 3;
    // A tenth of a degree of latitude north of CAMP, about 6.9 miles. The anchor is written
    // straight into the tool state, so the views have to be told to refresh.
    test::ToolStateOf(Map()).m_ptAnchor = CGeoPoint::FromDegrees(-122.25, 37.6);
    Frame().RefreshCoordinateDisplays();
    EXPECT_EQ(Cell(0, kElevation), "305 m");
    EXPECT_EQ(Heading(kFirstCoordinate) + Heading(kSecondCoordinate), "Zone & EastingNorthing");
    // Longitude -122.25 lies in UTM zone 10, which runs from 126 to 120 degrees west.
    EXPECT_TRUE(Cell(0, kFirstCoordinate).startsWith("10"));
    EXPECT_TRUE(Cell(0, kToAnchor).startsWith("6.9"));

    ClickRow(1);
    prompts.Expect("not within the current region's boundary");
    Press(Qt::Key_Return);
    // Moves the map away, so that the double click really has to bring CAMP to the centre.
    GoTo(-110, 40, 2);
    ClickRow(0);
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, RowPoint(0));
    EXPECT_NEAR(MapCenter().GetLongitude(), -122.25, 0.1);

    Add("UNTIMED", -122, 37);  // never stamped: sorts first, shows no date
    EXPECT_EQ(Cell(0, kName) + '|' + Cell(0, kTimeOrLeg), "UNTIMED|");
}

TEST_F(GpsList, HeadingsSortAndTheSelectionFollowsItsWaypoints) {
    // The times 1, 2, 3 give the first order. The names differ in letter case and B has no
    // elevation, to show how both are sorted.
    Add("a", -120, 38, 500, 1);
    Add("C", -121, 37, 500, 2);
    CKestWaypoint* b = Add("B", -119, 39, kNoElevation, 3);
    EXPECT_EQ(Names(), "a C B");
    EXPECT_EQ(StatusText(), "3 waypoint(s) in this file");
    ClickRow(0);
    ClickRow(2, Qt::ControlModifier);
    EXPECT_EQ(StatusText(), "2 waypoint(s) selected");
    // The count goes with the list, and comes back with it.
    ClickItem("Notes and Photos");
    EXPECT_FALSE(StatusText().contains("waypoint(s)")) << StatusText().toStdString();
    ClickItem("Waypoints");
    EXPECT_EQ(StatusText(), "2 waypoint(s) selected");

    // The clicks build on one another: the second on the name reverses the first. Capitals come
    // before small letters, hence B C a. B, without an elevation, precedes the two at 500, and the
    // second coordinate runs from 119 to 121 degrees west.
    const std::pair<int, const char*> clicks[] = {{kName, "B C a"},
                                                  {kName, "a C B"},
                                                  {kElevation, "B C a"},
                                                  {kFirstCoordinate, "C a B"},
                                                  {kSecondCoordinate, "B a C"}};
    for (const auto& [column, names] : clicks) {
        ClickHeading(column);
        EXPECT_EQ(Names(), names) << column;
        EXPECT_EQ(List().header()->sortIndicatorSection(), column);
    }

    // Dragging a waypoint on the map replaces it.
    b = Doc().RecreateWaypoint(b);
    Doc().OnObjectsChanged(b, false);
    // B comes first, as in the rows, though a was clicked first.
    EXPECT_EQ(Frame().Hooks().selectedWaypoints(), (std::vector{b, Doc().FindWaypoint("a")}));
    EXPECT_EQ(List().currentIndex().row(), 0);

    Doc().DeleteWaypoint(b, false);
    EXPECT_EQ(List().GetSelectedItems(), std::vector{Doc().FindWaypoint("a")});
    // Draws the list again, so that a row still tied to the deleted waypoint would come to light.
    List().grab();
}

TEST_F(GpsList, TheSortArrowPointsUpOverRisingRowsAndDownOverFallingOnes) {
    // Mends an arrow that pointed down over rows sorted from the least up, which made a sorted
    // list look unsorted.
    Add("a", -120, 38, 500, 2);
    Add("b", -121, 37, 500, 1);
    ClickHeading(kName);
    EXPECT_EQ(Names(), "a b");
    EXPECT_EQ(ArrowOver(kName), 1);
    ClickHeading(kName);
    EXPECT_EQ(Names(), "b a");
    EXPECT_EQ(ArrowOver(kName), -1);
}

TEST_F(GpsList, RowsLeaveARouteOrTheFileAsAnswered) {
    AddLoop();
    SaveScreenshot(Frame(), "gps_route");
    EXPECT_EQ(Heading(kTimeOrLeg), "From Previous Waypt.");
    EXPECT_EQ(Cell(0, kTimeOrLeg), "NA");
    // From A to B is a tenth of a degree of latitude, about 6.9 miles. The first row has no
    // previous waypoint and reads NA.
    EXPECT_TRUE(Cell(1, kTimeOrLeg).contains("6.9"));
    // The order of a route is part of its content, so a heading must not sort it.
    ClickHeading(kName);
    EXPECT_EQ(Names(), "A B A C");

    ClickRow(0);
    // Both selected rows stand for the same waypoint A.
    ClickRow(2, Qt::ControlModifier);
    prompts.Expect("delete the selected waypoint(s) entirely", Answer::Cancel);
    Press(Qt::Key_Delete);
    EXPECT_FALSE(Doc().IsModified());
    // No takes both entries out of the route but leaves A in the file.
    prompts.Expect("just remove them from this route", Answer::No);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Names(), "B C");
    EXPECT_TRUE(Doc().FindWaypoint("A") && Doc().IsModified());

    ClickRow(0);
    // Yes takes B out of the file too, so the paste has to rebuild it from the clipboard; it lands
    // after C.
    prompts.Expect("cut the selected waypoint(s) entirely", Answer::Yes);
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Doc().FindWaypoint("B"), nullptr);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(), "C B");

    ClickRow(0);
    // The right click opens the menu and its item opens the editor, so the two answers are
    // registered in that order. The new waypoint follows the clicked row and is named 001.
    prompts.ExpectMenu(PickMenuItem("Insert New Waypoint..."));
    prompts.ExpectDialog(Drive([](DialogDriver& editor) { editor.Ok(); }));
    RightClick(List(), RowPoint(0));
    EXPECT_EQ(Names(), "C 001 B");
}

TEST_F(GpsList, CutAsksNothingAndPasteBringsTheWaypointsBack) {
    Add("CAMP", -122.25, 37.5, 1000, 1'000'000'000);
    Add("PEAK", -122.5, 37.75, 4000, 1'000'000'060);
    Press(Qt::Key_A, Qt::ControlModifier);
    // No route is shown, so there is nothing to choose between and no question is registered;
    // Delete, further down, does ask.
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(Root().m_lstWaypoints.empty() && Doc().IsModified());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        "KEST! GPS Data Format DegMin NAD83 ElevFeet Local-Time"));

    RunOnItem("Waypoints", "Paste Waypoint(s)");
    EXPECT_EQ(Names(), "CAMP PEAK");
    // The elevation has to survive the trip through the clipboard's text.
    EXPECT_EQ(Cell(1, kElevation), "4000 ft.");

    ClickRow(0);
    prompts.Expect("Are you sure you want to delete the selected waypoint(s)?");
    Press(Qt::Key_Delete);
    EXPECT_EQ(Names(), "PEAK");
}

TEST_F(GpsList, DeleteInTheListTakesItsSelectionUnlessTheMouseIsOnAnObjectOfTheMap) {
    Add("CAMP", -122.25, 37.5);
    Add("PEAK", -122.5, 37.75);
    const PixelPoint center = Map().GetClientRect().CenterPoint();
    Frame().SelectTool(KestMapTool::kSymbol);
    prompts.ExpectDialog(Drive([](DialogDriver& editor) { editor.Ok(); }));
    Click(center);
    ASSERT_EQ(Root().m_lstSymbols.size(), 1u);

    // The waypoint tool sees no symbol, so the key is the list's own.
    Frame().SelectTool(KestMapTool::kWaypoint);
    // The row is clicked before the mouse moves to the symbol, because Delete goes by where the
    // mouse was last.
    ClickRow(0);
    MoveMouse(center);
    EXPECT_EQ(Map().GetCursor(), MapCursor::kWaypoint);
    prompts.Expect("Are you sure you want to delete the selected waypoint(s)?", Answer::Cancel);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Names(), "CAMP PEAK");
    // CAMP is not clicked again: Cancel has to keep the selection for this second Delete.
    prompts.Expect("Are you sure you want to delete the selected waypoint(s)?");
    Press(Qt::Key_Delete);
    EXPECT_EQ(Names(), "PEAK");
    EXPECT_EQ(Root().m_lstSymbols.size(), 1u);

    // Another tool points at the symbol, and Delete means that one.
    Frame().SelectTool(KestMapTool::kZoom);
    ClickRow(0);
    MoveMouse(center);
    EXPECT_EQ(Map().GetCursor(), MapCursor::kEdit);
    // PEAK is still selected in the list, yet the symbol goes, and without a question.
    Press(Qt::Key_Delete);
    EXPECT_TRUE(Root().m_lstSymbols.empty());
    EXPECT_EQ(Names(), "PEAK");
}

TEST_F(GpsList, TheTreeCutsPastesAndDeletesRoutes) {
    AddLoop();
    // The last two arguments are the question to expect and the answer to give.
    RunOnItem("LOOP", "Cut", "cut all the waypoints in route 'LOOP'", Answer::Cancel);
    EXPECT_EQ(Root().m_lstGpsRoutes.size(), 1u);
    RunOnItem("LOOP", "Cut", "cut all the waypoints", Answer::Yes);
    EXPECT_TRUE(Root().m_lstGpsRoutes.empty() && Root().m_lstWaypoints.empty());
    EXPECT_EQ(SelectedItem(), "Waypoints");

    RunOnItem("Routes", "Paste Route");
    // A comes back twice, so the pasted route keeps its order and its repeated waypoint, and the
    // tree moves on to it.
    EXPECT_EQ(SelectedItem() + ": " + Names(), "LOOP: A B A C");
    RunOnItem("LOOP", "Reverse Direction");
    EXPECT_EQ(Names(), "C A B A");

    // No deletes the route but keeps its waypoints; the list then shows the file's three, with A
    // only once.
    RunOnItem("LOOP", "Delete...", "delete all the waypoints", Answer::No);
    EXPECT_EQ(Frame().GetActiveGpsRoute(), nullptr);
    EXPECT_EQ(Names(), "A B C");
}

TEST_F(GpsList, ANewRouteCollectsTheClicksUntilItIsClosed) {
    // There is no active route yet, so the command has to pass without effect.
    Run(kIdReverseActiveRoute);
    Prefs().ShowRouteEditor = 1;
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Cancel(); }));
    Run(kIdNewGpsRoute);
    // Cancelling the editor must leave neither an empty route nor a changed tool behind.
    EXPECT_TRUE(Root().m_lstGpsRoutes.empty() && IsChecked(kIdZoomTool));

    // With both editors off, the new route and the clicks on the map go through without a dialog.
    Prefs().ShowRouteEditor = Prefs().ShowWaypointEditor = 0;
    GoTo(-110, 40, 2);
    Run(kIdNewGpsRoute);
    EXPECT_TRUE(IsChecked(kIdWaypointTool) && List().isVisible());
    for (const int x : {200, 300, 400}) Click({x, 200});
    // The route is named after its first and last waypoints, and reversing it turns the name round
    // too.
    EXPECT_EQ(SelectedItem() + ": " + Names(), "001 TO 003: 001 002 003");
    Run(kIdReverseActiveRoute);
    EXPECT_EQ(SelectedItem() + ": " + Names(), "003 TO 001: 003 002 001");

    // With the mouse on a waypoint, Delete means that one, though the list has the focus.
    MoveMouse({300, 200});
    Press(Qt::Key_Delete);
    EXPECT_EQ(Names(), "003 001");
    MoveMouse({300, 100});

    // This command opens the editor although ShowWaypointEditor is 0. The new name is 004 and not
    // 002, which has just left the list.
    prompts.ExpectDialog(Drive([](DialogDriver& editor) { editor.Ok(); }));
    Run(kIdNewGpsWaypoint);
    EXPECT_EQ(Names(), "003 001 004");

    Run(kIdCloseRoutes);
    EXPECT_EQ(Frame().GetActiveGpsRoute(), nullptr);
    EXPECT_EQ(SelectedItem(), "Waypoints");
}

TEST_F(GpsList, TheMapsMenuCutsAWaypointOutOfTheListAndItsRoute) {
    Prefs().ShowRouteEditor = Prefs().ShowWaypointEditor = 0;
    GoTo(-110, 40, 2);
    Run(kIdNewGpsRoute);
    for (const int x : {200, 300, 400}) Click({x, 200});

    // The click falls on 003, the last of the route, so cutting it renames the route to 001 TO
    // 002. Menu and question are registered in the order in which they appear.
    prompts.ExpectMenu(PickMenuItem("Cut"));
    prompts.Expect("Do you want to cut the selected waypoint(s)", Answer::Yes);
    Click({400, 200}, Qt::RightButton);
    EXPECT_EQ(SelectedItem() + ": " + Names(), "001 TO 002: 001 002");
    EXPECT_EQ(Root().m_lstWaypoints.size(), 2u);
    EXPECT_TRUE(QApplication::clipboard()->text().contains("003"));
}

}  // namespace
}  // namespace kest::test
