/*
 * Checks how the map view keeps, draws and edits the objects laid over the map: labels, waypoints
 * and routes. The tests change the document or the view, let pending work finish with Settle, and
 * then compare grabbed pictures, on-screen flags or the pixel columns of route points. A change
 * made straight in the document needs RefreshObjects before the view can be expected to show it.
 */
#include "support/ui/grabbed_pixels.h"
#include "support/ui/paint_spy.h"
#include "support/views/map_view_fixture.h"

namespace kest::test {
namespace {

class ViewObjects : public MapViewTest {
protected:
    // Reduces a route to the x pixels of its points in route order, so a reversed or cut route is
    // compared as a plain list. The numbers hold only for the view's present position and scale.
    std::vector<int> ColumnsOf(const CKestRoute& route) const {
        std::vector<int> columns;
        for (const CGeoPoint point : route.GetPoints())
            columns.push_back(view.GeoToClient(point).x());
        return columns;
    }
};

TEST_F(ViewObjects, ALabelIsOnScreenOnlyOnItsLevelAndNearTheView) {
    view.AddTextLabel(kCenter, "Spring");
    const CKestText& label = *root.m_lstTexts.front();
    EXPECT_TRUE(label.m_bOnScreen && doc.IsModified());
    view.GoTo(Place(), 4);
    EXPECT_FALSE(label.m_bOnScreen);
    view.GoTo(Place(30'000), 5);
    EXPECT_FALSE(label.m_bOnScreen);
    // Comes back from 30,000 feet in ten moves of 3000 rather than one jump, so the label has to
    // be picked up again during a small move.
    for (int feet = 27'000; feet >= 0; feet -= 3000) view.GoTo(Place(feet));
    EXPECT_TRUE(label.m_bOnScreen);
}

TEST_F(ViewObjects, AMoveComposesTheObjectsAsDrawnAndAnyOtherChangeDrawsThemAfresh) {
    prefs.ShowWaypointCoords = 0;
    CKestWaypoint* waypoint = doc.AddWaypoint("North Dome", view.ClientToGeo(kCenter), 0);
    view.RefreshObjects();
    Settle();
    const auto picture = [this] { return view.grab().toImage(); };
    /// What the view shows once it has forgotten what it drew.
    const auto fresh = [&] {
        view.Invalidate();
        Settle();
        return picture();
    };
    ASSERT_EQ(ColorShownAt(picture(), kCenter), Qt::blue);

    constexpr PixelPoint kStep(40, 0);
    // Centring on a point 40 pixels to the right slides the picture 40 pixels to the left, so the
    // waypoint is expected at kCenter - kStep.
    view.GoTo(view.ClientToGeo(kCenter + kStep));
    Settle();
    const QImage moved = picture();
    EXPECT_EQ(ColorShownAt(moved, kCenter - kStep), Qt::blue);
    EXPECT_EQ(moved, fresh());

    waypoint->SetName("Half Dome");
    RepaintMapView();
    Settle();
    const QImage renamed = picture();
    EXPECT_NE(renamed, moved);
    EXPECT_EQ(renamed, fresh());

    prefs.ShowWaypointNames = 0;
    // Nothing but a plain update is asked for here, so the view itself has to find out that a
    // preference changed what it drew before.
    view.update();
    Settle();
    const QImage unnamed = picture();
    EXPECT_NE(unnamed, renamed);
    EXPECT_EQ(unnamed, fresh());
}

TEST_F(ViewObjects, WhileOnlyComposingTheMapShowsTheObjectsItHasAndOwesAPaint) {
    prefs.ShowWaypointCoords = 0;
    Settle();
    const QImage before = view.grab().toImage();
    doc.AddWaypoint("North Dome", view.ClientToGeo(kCenter), 0);
    view.RefreshObjects();
    {
        // Composing lasts as long as this object lives, hence the inner block. Even a forced
        // repaint must show the old picture, without the new waypoint.
        const CMapView::ComposingOnly composing;
        view.repaint();
        EXPECT_EQ(view.grab().toImage(), before);
    }
    int paints = 0;
    // No repaint is requested after the block, so a paint counted here is one that the view still
    // owed.
    const PaintSpy spy(view, [&] { ++paints; });
    Settle();
    EXPECT_GT(paints, 0) << "the map would keep showing what it had";
    EXPECT_EQ(ColorShownAt(view.grab().toImage(), kCenter), Qt::blue);
}

TEST_F(ViewObjects, AWaypointJoinsTheActiveRouteAndGetsItsElevationFromTheMap) {
    prefs.ShowWaypointEditor = 0;
    frame.SetActiveGpsRoute(doc.AddGpsRoute("R01"));
    CKestWaypoint* near = view.AddWaypoint({.position = Place(500)});
    // Position 1 puts this waypoint ahead of the one already in the route, giving far, near. It
    // also lies off the screen at first, so the view has to move to it.
    CKestWaypoint* far = view.AddWaypoint({.position = Place(25'000), .routePosition = 1});
    EXPECT_EQ(frame.GetActiveGpsRoute()->GetWaypoints(), (std::vector{far, near}));
    EXPECT_TRUE(view.GetClientRect().Contains(view.GeoToClient(Place(25'000))));
    EXPECT_NEAR(near->GetElevationFeet(), PaintedQuad().FeetAt(Place(500)), 2);
    EXPECT_NEAR(far->GetElevationFeet(), PaintedQuad().FeetAt(Place(25'000)), 2);
}

TEST_F(ViewObjects, ACancelledEditorTakesBackOnlyAWaypointThatWasNew) {
    CKestWaypoint* camp = doc.AddWaypoint("CAMP", Place(), 0);
    dialogs.editWaypoint = [](WaypointForm&) { return false; };
    // The name is already taken, so the waypoint that exists is the one edited; cancelling must
    // leave it alone. The waypoint made for OTHER on the next line is removed again.
    EXPECT_FALSE(view.AddWaypoint({.position = Place(10), .name = "CAMP"}));
    EXPECT_FALSE(view.AddWaypoint({.name = "OTHER"}));
    ASSERT_EQ(root.m_lstWaypoints.size(), 1u);
    EXPECT_EQ(doc.FindWaypoint("CAMP"), camp);
}

TEST_F(ViewObjects, ARouteSplitsAtItsNearestPointButNotNearAnEnd) {
    const std::vector<int> whole{100, 150, 200, 250, 300, 350};
    const struct {
        PixelPoint click;
        std::vector<int> head, tail;  ///< Nothing when the route stays whole.
    } cases[] = {
        {{160, 50}, {}, {}},  // the second point
        {{290, 50}, {}, {}},  // the second last
        {{210, 60}, {100, 150, 200}, {350, 300, 250, 200}},
        {{240, 60}, {100, 150, 200, 250}, {350, 300, 250}},  // the third last, nearest the end
    };
    // Routes of earlier cases stay in the list, so counts are compared with the number just before
    // the split.
    for (const auto& [click, head, tail] : cases) {
        SCOPED_TRACE(click.x());
        std::vector<PixelPoint> points;
        for (const int x : whole) points.push_back({x, 50});
        CKestRoute& route = AddRoute(points);
        const size_t routes = root.m_lstRoutes.size();
        const int length = route.m_nLength;
        view.SplitRoute(route, view.ClientToGeo(click));
        if (head.empty()) {
            EXPECT_EQ(root.m_lstRoutes.size(), routes);
            EXPECT_EQ(ColumnsOf(route), whole);
            continue;
        }
        ASSERT_EQ(root.m_lstRoutes.size(), routes + 1);
        const CKestRoute& split = *root.m_lstRoutes.back();
        EXPECT_EQ(ColumnsOf(route), head);
        EXPECT_EQ(ColumnsOf(split), tail);
        // Both parts own the split point, so no leg is lost and the lengths add up, within 2 for
        // rounding.
        EXPECT_NEAR(route.m_nLength + split.m_nLength, length, 2);
    }
}

TEST_F(ViewObjects, JoiningOffersTheNearestRouteFirstAndContinuesWithoutAJump) {
    AddRoute({{400, 50}, {300, 50}, {210, 50}}, "Far");
    AddRoute({{203, 50}, {203, 300}});
    AddRoute({{220, 50}, {220, 300}}, "Too far");
    // The drawn route ends at 200, so the gaps are 3 pixels to the unnamed route, 10 to 'Far' and
    // 20 to 'Too far', which is not offered.
    CKestRoute& drawn = AddRoute({{100, 50}, {200, 50}});
    prompts.Expect("to the route with distance 0.", Answer::No);
    prompts.Expect("to the route named 'Far', with distance 0.", Answer::Yes);
    view.JoinDrawnRoute(drawn);
    // 'Far' was drawn from 400 to 210. It is taken from its near end, so its points are appended
    // in reverse and the line does not jump to 400 and back.
    EXPECT_EQ(ColumnsOf(drawn), (std::vector{100, 200, 210, 300, 400}));
    EXPECT_EQ(root.m_lstRoutes.size(), 3u);
}

TEST_F(ViewObjects, AboutThisMapDescribesTheQuadUnderThePoint) {
    view.ShowMapInfo(kCenter);
    // This point lies far off the quad, and the call must add nothing to the list below.
    view.ShowMapInfo({-90'000, 0});
    EXPECT_EQ(mapFrame.calls, QStringList({"start-up", "about LEVEL5"}));
}

}  // namespace
}  // namespace kest::test
