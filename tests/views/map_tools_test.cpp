/*
 * Drives the map's tools with simulated mouse and keyboard input: zooming, travelling, hovering
 * over objects, labelling streets, gripping the sheet and steering the 3D camera. Input goes to
 * the view, which passes it to the tool in use, and the tests read back the status line, the
 * cursor, the pixels and the document. The tool is picked through mapFrame.tool, and hovering
 * comes before clicking, because a click acts on what the last move made hot. MainStreet stands in
 * for real street data. Two tests at the end check the cursor table by itself.
 */
#include <gmock/gmock.h>

#include <QBitmap>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include "support/views/map_view_fixture.h"
#include "support/views/tool_state.h"

namespace kest::test {
namespace {

/// A magenta street, "Main St", runs west to east through Place().
struct MainStreet : CStreetLayer {
    void DrawStreets(QPainter& painter, const CQuadReader&, const CGeoRect& area,
                     const PixelRect& pixels, const StreetVariants&, double) override {
        // Multiplies before dividing, to keep the fraction, and in 64 bits, as the product can
        // outgrow an int. If Place() lies a quarter of the way down a part 400 pixels high, the
        // result is row 100, and the stripe covers rows 98 to 102.
        const int64_t streetY = (int64_t{Place().y} - area.top) * pixels.Height() / area.Height();
        painter.fillRect(pixels.left, pixels.top + static_cast<int>(streetY) - 2, pixels.Width(), 5,
                         Qt::magenta);
    }
    void KeepOnly(const CGeoRect&) override {}
    QString GetStreetNameAt(CGeoPoint point) override {
        // Longitude does not matter: the street has its name along its whole length, up to 2000
        // units to either side. An empty name means no street.
        return std::abs(point.DeltaY(Place())) < 2000 ? "Main St" : "";
    }
};

class MapTools : public MapViewTest {
protected:
    void ShowMainStreet() {
        // The view is already open when a test gets here, so the map is reloaded to have its
        // streets made by the new function.
        environment.createStreets = [] { return std::make_unique<MainStreet>(); };
        view.ReloadMap();
        Settle();
    }
    PixelRect SheetPixels() const {
        return view.GetCanvas().GeoToClient(view.GetSheet()->GetArea());
    }
    void Drag(PixelPoint from, std::initializer_list<PixelPoint> path) {
        Press(from);
        for (const PixelPoint point : path) MoveTo(point);
        // The button comes up at the last point of the path, so the path must hold at least one.
        Release(std::rbegin(path)[0]);
    }
    bool TravelsEastPast(CGeoPoint point) {
        // Waiting this way keeps events running, which the journey needs to go on. It is over once
        // the point has left by the left border, or fails after a minute.
        return QTest::qWaitFor([&] { return view.GeoToClient(point).x() < 0; }, 60'000);
    }
};

TEST_F(MapTools, ZoomClicksGoLevelByLevelAndCentreThePoint) {
    for (int level = 4; level >= 1; --level) {
        Click(kCenter, Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_EQ(view.GetLevel(), level);
    }
    EXPECT_EQ(Status(), "Minimum zoom (release shift key to zoom in)");
    // No mouse move follows, so the cursor has to change on the key alone.
    QTest::keyRelease(&view, Qt::Key_Shift);
    EXPECT_EQ(view.GetCursor(), MapCursor::kZoomIn);

    for (int level = 2; level <= 5; ++level) {
        // A little off the old centre, so that centring on the clicked point can be told from
        // staying put.
        const PixelPoint pixel = view.GeoToClient(Place()) + PixelPoint(3, 2);
        const CGeoPoint point = view.ClientToGeo(pixel);
        Click(pixel);
        ASSERT_EQ(view.GetLevel(), level);
        EXPECT_LE((view.GeoToClient(point) - kCenter).manhattanLength(), 2);
    }
    EXPECT_EQ(Status(), "Maximum zoom (hold shift key to zoom out)");
    // With this product present, a click at the closest level leads to the state maps instead of
    // just reporting the maximum.
    app.catalogs.AddProduct("BW", 1);
    Click(kCenter);
    EXPECT_EQ(mapFrame.calls.last(), "state maps");
}

TEST_F(MapTools, ZoomStopsWhereThereAreNoCloserMaps) {
    environment.dimLevel = 5;
    view.GoTo(Place(), 3);
    Click({450, 200});
    Click({450, 200});
    EXPECT_EQ(Status(), "Maximum zoom at this location (hold shift key to zoom out)");
    EXPECT_EQ(view.GetLevel(), 3);
    // Two clicks were refused, but the missing map is explained a single time.
    EXPECT_EQ(mapFrame.calls.count("no map"), 1);
}

TEST_F(MapTools, APressIsIgnoredWhenBusyOrAfterADismissedMenu) {
    mapFrame.tool = KestMapTool::kCentering;
    const CGeoRect before = view.GetCanvas().GetVisibleArea();
    environment.busy = true;
    Click({100, 100});
    environment.busy = false;
    // Sets up the state that a dismissed menu leaves behind, a remembered click point. The next
    // press does nothing but drop it, and the one after that centres the map.
    view.SetClickPoint(kCenter);
    Click({100, 100});
    EXPECT_EQ(view.GetCanvas().GetVisibleArea(), before);
    Click({100, 100});
    EXPECT_NE(view.GetCanvas().GetVisibleArea(), before);
}

TEST_F(MapTools, AnyToolTravelsAtTheEdgeUntilTheButtonIsReleased) {
    mapFrame.tool = KestMapTool::kSymbol;
    // Holding Ctrl lets the tool itself work near the border. The plain press that follows at the
    // same place travels instead.
    MoveTo({590, 200}, Qt::ControlModifier);
    EXPECT_EQ(Status(), "Click left mouse button to place symbol");
    const CGeoPoint start = view.ClientToGeo({100, 200});
    Press({590, 200});
    EXPECT_EQ(view.GetCursor(), MapCursor::kTravelEast);
    ASSERT_TRUE(TravelsEastPast(start));
    Release({590, 200});
    // Travelling due east must not drift up or down.
    EXPECT_EQ(view.GeoToClient(start).y(), 200);
    EXPECT_FALSE(view.HasCapture());
    EXPECT_EQ(Status(), "Hold left mouse button down to travel");
}

// The menu has the release: the map travelled on behind it until it closed and the mouse moved.
TEST_F(MapTools, AMenuThatOpensEndsTheJourney) {
    Press({590, 200});
    ASSERT_TRUE(view.HasCapture());
    QMenu menu;
    menu.addAction("Exit");
    // Unlike exec, popup returns at once, so the test can go on and wait. No release is sent to
    // the view: the open menu alone has to end the journey.
    menu.popup(view.mapToGlobal(QPoint(100, 100)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.HasCapture(); }, 20'000));
    menu.close();
    EXPECT_EQ(Status(), "Hold left mouse button down to travel");
}

TEST_F(MapTools, ADoubleClickTravelsOnUntilTheNextClick) {
    mapFrame.tool = KestMapTool::kTraveling;
    SendMouse(view, QEvent::MouseButtonDblClick, {500, 200}, Qt::LeftButton);
    EXPECT_EQ(Status(), "Release left mouse button to auto-travel");
    const CGeoPoint start = view.ClientToGeo({50, 200});
    // This release belongs to the double click and must not stop the map; the later click does.
    Release({500, 200});
    ASSERT_TRUE(TravelsEastPast(start));
    Click({500, 200});
    EXPECT_FALSE(view.HasCapture());
}

TEST_F(MapTools, AHotRouteShowsItsLabelAndDeleteRemovesIt) {
    AddRoute({{100, 100}, {400, 100}}, "Ridge");
    MoveTo({200, 102});
    EXPECT_THAT(Status().toStdString(),
                testing::MatchesRegex(
                    R"(Ridge, [0-9.]+ miles\.  Click right button or press arrow key to edit)"));
    // The route's label has its white ground 18 pixels right of the mouse and 4 above it.
    EXPECT_EQ(PixelAt(view, {218, 98}), qRgb(255, 255, 255));
    mapFrame.tool = KestMapTool::kRoute;
    // 16 pixels short of the end at 400 still counts as the end, where the route can be carried
    // on.
    MoveTo({384, 100});
    EXPECT_EQ(view.GetCursor(), MapCursor::kRouteContinue);

    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_TRUE(root.m_lstRoutes.empty() && doc.IsModified());
    EXPECT_EQ(view.GetCursor(), MapCursor::kRouteStart);
    // The label's spot shows bare map again, so deleting also cleared what hovering had drawn.
    EXPECT_TRUE(IsNear(PixelAt(view, {218, 98}), ColorOfLevel(5)));
}

TEST_F(MapTools, TheWaypointToolSeesWaypointsAndLegs) {
    CKestGpsRoute* route = doc.AddGpsRoute("LOOP");
    route->AddWaypoint(doc.AddWaypoint("A", view.ClientToGeo({100, 100}), 0));
    route->AddWaypoint(doc.AddWaypoint("B", view.ClientToGeo({400, 100}), 0));
    doc.OnObjectsChanged(nullptr, true);
    // The objects were added straight to the document. Their places on the screen have to be
    // worked out before the mouse can find them.
    view.UpdateObjectScreenRects(true);
    mapFrame.tool = KestMapTool::kWaypoint;

    MoveTo({250, 100});
    EXPECT_TRUE(Status().startsWith("Leg 1 of Route \"LOOP\": ") &&
                Status().endsWith(". Left click to activate this route"));
    frame.SetActiveGpsRoute(route);
    // One pixel further on, so that the move is a new one and the leg is looked up again, now on
    // the active route.
    MoveTo({251, 100});
    EXPECT_EQ(view.GetToolState().m_pHotLeg, &route->GetLegs().front());
    MoveTo({100, 100}, Qt::ControlModifier);
    EXPECT_EQ(view.GetCursor(), MapCursor::kWaypoint);
    MoveTo({100, 100});
    EXPECT_TRUE(Status().startsWith("Waypoint:  \"A\". Hold left button"));
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(route->GetWaypointCount(), 1);
    // The hot waypoint must be let go with the deletion, or the tool state would keep pointing at
    // it.
    EXPECT_FALSE(view.GetToolState().m_pHotWaypoint);
}

TEST_F(MapTools, StreetsAreDrawnOverTheTilesAndNamedUnderTheMouse) {
    prefs.ClickStreetLabels = 1;
    ShowMainStreet();
    EXPECT_EQ(PixelAt(view, {50, 200}), qRgb(255, 0, 255));
    MoveTo(kCenter);
    EXPECT_EQ(Status(), "Main St.  Click mouse to add this text label to map.");
    MoveTo({300, 100});
    EXPECT_FALSE(view.GetToolState().m_ptHotLabel);

    Click(kCenter);
    ASSERT_EQ(root.m_lstTexts.size(), 1u);
    EXPECT_EQ(root.m_lstTexts.front()->m_strText, "Main St");
    // The new label belongs to the present level alone.
    EXPECT_EQ(root.m_lstTexts.front()->m_pStyle->m_wLevelMask, LevelBit(view.GetLevel()));
}

/// Opens `menu` and its submenu on the screen, and presses the menu's item of that submenu, as
/// the window system gives it: to the submenu, which passes it on to the menu. The menu stays open.
void PressItemOfOpenSubmenu(QMenu& menu) {
    auto* submenu = menu.findChild<QMenu*>();
    ASSERT_NE(submenu, nullptr);
    menu.popup({20, 20});
    // Making the item active and pressing the right arrow key opens the submenu from the keyboard,
    // as no real pointer hovers over it.
    menu.setActiveAction(submenu->menuAction());
    QTest::keyClick(&menu, Qt::Key_Right);
    ASSERT_TRUE(submenu->isVisible());
    const QPoint item = menu.mapToGlobal(menu.actionGeometry(submenu->menuAction()).center());
    // The item's position is turned into the submenu's coordinates, where it falls outside the
    // submenu's own area.
    QTest::mousePress(submenu, Qt::LeftButton, {}, submenu->mapFromGlobal(item));
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

// A menu closed by a press beside it kept its point, and the press went no further: the next
// click on a street made no label either, only the one after it. A menu closed by Escape leaves
// the point for the next press, which only drops it, also after a press on the menu's own item
// that the open submenu was given, and which took for one beside it.
TEST_F(MapTools, AfterAMenuClosedByAPressBesideItTheFirstClickLabelsTheStreet) {
    prefs.ClickStreetLabels = 1;
    ShowMainStreet();
    enum PressOn { kNothing, kMenu, kSubmenu, kItemOfOpenSubmenu };
    struct Case {
        const char* closedBy;
        PressOn pressOn;
        PixelPoint onStreet;
        size_t labelsAfterFirstClick;
    };
    const Case cases[] = {
        {"a press beside the menu", kMenu, kCenter + PixelPoint(100, 0), 1},
        {"a press beside its open submenu", kSubmenu, kCenter + PixelPoint(200, 0), 1},
        {"Escape", kNothing, kCenter - PixelPoint(100, 0), 0},
        {"Escape after a press on the item of the open submenu", kItemOfOpenSubmenu,
         kCenter - PixelPoint(200, 0), 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.closedBy);
        const size_t before = root.m_lstTexts.size();
        // Runs while the menu is open. Returning null means that no item was chosen, which stands
        // for closing it.
        prompts.ExpectMenu([&](QMenu& menu) -> QAction* {
            if (test.pressOn == kItemOfOpenSubmenu) {
                PressItemOfOpenSubmenu(menu);
                return nullptr;
            }
            QMenu* pressed = test.pressOn == kSubmenu ? menu.findChild<QMenu*>() : &menu;
            EXPECT_NE(pressed, nullptr);
            if (pressed && test.pressOn != kNothing)
                QTest::mousePress(pressed, Qt::LeftButton, {}, {-5, 10});
            return nullptr;
        });
        MoveTo({300, 100});
        Click({300, 100}, Qt::RightButton);
        ASSERT_TRUE(prompts.AllAnswered());
        MoveTo(test.onStreet);
        Click(test.onStreet);
        EXPECT_EQ(root.m_lstTexts.size(), before + test.labelsAfterFirstClick);
        Click(test.onStreet);
        // One label in all, whichever click made it: a second click on a spot already labelled
        // adds none.
        EXPECT_EQ(root.m_lstTexts.size(), before + 1);
    }
}

TEST_F(MapTools, WithoutClickStreetLabelsEachToolWorksOnANamedStreet) {
    // Mends a click on a trail that the street's name swallowed: no waypoint, no route start
    // and no zoom, while one trail-width off the line all three worked.
    ASSERT_EQ(prefs.ClickStreetLabels, 0);
    // Turns off the dialogs that would otherwise open on a new waypoint or route and wait for an
    // answer.
    prefs.ShowWaypointEditor = prefs.ShowRouteProperties = 0;
    ShowMainStreet();
    // One level below the closest, so that the click has somewhere to zoom to.
    view.GoTo(Place(), 4);
    Settle();
    const PixelPoint onStreet = kCenter + PixelPoint(40, 0);
    MoveTo(onStreet);
    EXPECT_EQ(Status(), "Main St");
    EXPECT_EQ(view.GetCursor(), MapCursor::kZoomIn);
    EXPECT_EQ(PixelAt(view, onStreet + PixelPoint(18, -4)), qRgb(255, 255, 255));
    // The zoom centres the clicked point, which lies on the street. The street therefore stays on
    // the middle row, and onStreet still hits it on level 5.
    Click(onStreet);
    EXPECT_EQ(view.GetLevel(), 5);

    mapFrame.tool = KestMapTool::kWaypoint;
    MoveTo(onStreet);
    EXPECT_EQ(view.GetCursor(), MapCursor::kWaypoint);
    Click(onStreet);
    ASSERT_EQ(root.m_lstWaypoints.size(), 1u);
    EXPECT_LE(
        (view.GeoToClient(root.m_lstWaypoints.front()->GetPosition()) - onStreet).manhattanLength(),
        2);

    mapFrame.tool = KestMapTool::kRoute;
    // Moved 60 pixels along the street, clear of the waypoint just placed.
    const PixelPoint further = onStreet + PixelPoint(60, 0);
    MoveTo(further);
    EXPECT_EQ(view.GetCursor(), MapCursor::kRouteStart);
    Click(further);
    EXPECT_TRUE(view.GetToolState().m_pDrawRoute);
    EXPECT_TRUE(root.m_lstTexts.empty());
}

TEST_F(MapTools, DeletingTheRouteBeingDrawnEndsTheGesture) {
    struct Drawing : CMapTool {
        using CMapTool::CMapTool;
        void OnCaptureLost() override { lost = true; }
        bool lost = false;
    };
    Drawing& tool = view.AddTool<Drawing>();
    // Both pointers name the same route, so deleting it has to clear the two of them as well as
    // end the capture.
    test::ToolStateOf(view).m_pFlyRoute = test::ToolStateOf(view).m_pDrawRoute =
        &AddRoute({{100, 100}, {400, 100}});
    view.SetCapture(tool);
    doc.DeleteRoute(view.GetToolState().m_pDrawRoute);
    EXPECT_TRUE(tool.lost);
    EXPECT_FALSE(view.HasCapture() || view.GetToolState().m_pDrawRoute ||
                 view.GetToolState().m_pFlyRoute);
}

TEST_F(MapTools, TheSheetIsGrippedByItsCornersEdgesAndDiagonals) {
    ShowSheet({100, 100, 300, 200});
    // The sheet spans 100 to 300 across and 100 to 200 down. Seven pixels off a corner or five off
    // an edge still grip, while 8 off both sides of a corner do not. At x 250, three quarters
    // across, the rising diagonal is at y 125. At x 200 both diagonals are at 150, too far from
    // 115.
    const std::pair<PixelPoint, MapCursor> cases[] = {
        {{107, 107}, MapCursor::kSizeNwSe},  {{93, 205}, MapCursor::kSizeNeSw},
        {{305, 150}, MapCursor::kSizeWe},    {{200, 95}, MapCursor::kSizeNs},
        {{250, 125}, MapCursor::kSizeAll},   {{92, 92}, MapCursor::kZoomLimit},
        {{200, 115}, MapCursor::kZoomLimit},
    };
    for (const auto& [point, cursor] : cases) {
        MoveTo(point);
        EXPECT_EQ(view.GetCursor(), cursor) << point.x() << ", " << point.y();
    }
}

TEST_F(MapTools, ASheetEdgeDraggedPastTheOtherSwapsAndALockedSheetOnlySlides) {
    FakeSheet& sheet = ShowSheet({100, 100, 300, 200});
    // The left edge is pulled from 100 to 420, past the right edge at 300. The edges trade places,
    // so 300 becomes the left one.
    Drag({100, 150}, {{350, 170}, {420, 180}});
    EXPECT_EQ(SheetPixels(), (PixelRect{300, 100, 420, 200}));
    EXPECT_EQ(PixelAt(view, {421, 150}), qRgb(255, 0, 0));

    sheet.fullPage = true;
    // Locked, the sheet keeps its 120 by 100 pixels. Held by a side edge, it takes just the 150
    // pixels to the left and ignores the 100 downwards; held by a corner, it follows both ways.
    Drag({301, 150}, {{151, 250}});
    EXPECT_EQ(SheetPixels(), (PixelRect{150, 100, 270, 200}));
    Drag({150, 100}, {{160, 130}});
    EXPECT_EQ(SheetPixels(), (PixelRect{160, 130, 280, 230}));

    sheet.fullPage = false;
    Press({280, 180});
    MoveTo({598, 180});
    // The pointer went to 598, at the view's border, yet the edge held is now in the middle
    // column: the map has moved along with the drag.
    EXPECT_EQ(SheetPixels().right, kCenter.x());
}

TEST_F(MapTools, In3DTheCenteringToolAndTheArrowKeysSteerTheCamera) {
    struct Camera : C3dCamera {
        CGeoPoint GetGroundPosition() const override { return Place(); }
        void TurnTo(double degrees) override { bearing = degrees; }
        void LookAt(CGeoPoint point) override { target = point; }
        void OnArrowKey(int, bool down) override { keyEvents += down ? "v" : "^"; }
        double bearing = 0;
        CGeoPoint target;
        std::string keyEvents;
    } camera;
    mapFrame.camera = &camera;
    mapFrame.tool = KestMapTool::kCentering;
    // Wider than the view on all sides, so the points used below lie inside the 3D area.
    environment.area3d = view.GetCanvas().ClientToGeo({-200, -200, 800, 600});

    Press({500, 200}, Qt::RightButton);
    // The camera stands at the middle of the view. A point straight to the right is east, 90
    // degrees, and the later one straight below is south, 180.
    EXPECT_NEAR(camera.bearing, 90, 1);
    MoveTo({300, 350});
    Release({300, 350}, Qt::RightButton);
    EXPECT_NEAR(camera.bearing, 180, 1);
    // Worked out before the click, since the click might move the map and give the pixel another
    // position.
    const CGeoPoint clicked = view.ClientToGeo({350, 150});
    Click({350, 150});
    EXPECT_EQ(camera.target, clicked);
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(camera.keyEvents, "v^");
}

TEST(CursorTable, ChoosesTheTravelArrowByDirection) {
    using enum MapCursor;
    // Offsets run from the centre with y growing downwards, so a negative y is north. 30, 40 is 50
    // pixels away and still counts as the centre; 51 does not. A slope of exactly 2 to 1 lies on
    // the border between a straight and a slanting arrow, and the four such cases fix which side
    // wins.
    const std::pair<PixelPoint, MapCursor> cases[] = {
        {{30, 40}, kTravelCenter},     {{-51, 0}, kTravelWest},
        {{51, 0}, kTravelEast},        {{0, -51}, kTravelNorth},
        {{0, 51}, kTravelSouth},       {{-50, -100}, kTravelNorthWest},
        {{50, -100}, kTravelNorth},    {{-100, 50}, kTravelWest},
        {{100, 50}, kTravelSouthEast}, {{60, -60}, kTravelNorthEast},
        {{-60, 60}, kTravelSouthWest},
    };
    for (const auto& [offset, cursor] : cases)
        EXPECT_EQ(CCursorTable::GetTravelCursor({}, offset), cursor)
            << offset.x() << ", " << offset.y();
}

TEST(CursorTable, EveryCursorHasAShapeOrADrawing) {
    const CCursorTable cursors;
    for (int slot = 1; slot <= static_cast<int>(MapCursor::kNoDrop); ++slot) {
        const QCursor& cursor = cursors[static_cast<MapCursor>(slot)];
        // A default QCursor is an arrow, so a slot that was left out shows up here.
        EXPECT_NE(cursor.shape(), Qt::ArrowCursor) << slot;
        if (cursor.shape() == Qt::BitmapCursor) {
            // A bitmap cursor with an empty mask would be invisible.
            EXPECT_FALSE(QRegion(cursor.pixmap().mask()).isEmpty()) << slot;
        }
    }
}

}  // namespace
}  // namespace kest::test
