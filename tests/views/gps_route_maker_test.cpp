/*
 * Checks how a drawn route becomes a GPS route by way of a wizard, and how two samplers pick
 * waypoints along it. Answers are queued before the step that opens the wizard, since the dialog
 * is answered while that step is still running. RouteThrough draws the route, ExpectWizard queues
 * a count and a prefix, and the outcome is read back from the active GPS route or the document.
 */
#include "views/tools/gps_route_maker.h"

#include "document/objects/route_sampling.h"
#include "geo/distance.h"
#include "views/editing_fixture.h"

namespace kest::test {
namespace {

constexpr int kCount = 1028;
constexpr int kEveryUnit = 1047;
constexpr int kPrefix = 1050;

class GpsRouteMaker : public EditingTest {
protected:
    // The first point starts the route and the rest are appended, so the list must not be empty.
    // The length is computed here because a test divides m_nLength.
    CKestRoute& RouteThrough(const std::vector<CGeoPoint>& points) {
        CKestRoute& route =
            *root.m_lstRoutes.Emplace(points[0], styles.GetDefaultRouteStyle(), 1, 1);
        for (const CGeoPoint point : std::span(points).subspan(1)) route.AddPoint(point, 1, 1);
        route.CalcLength();
        view.RefreshObjects();
        return route;
    }
    void ExpectWizard(const QString& count, const QString& prefix) {
        // The texts are captured by value, because the driver runs when the wizard opens, after
        // this call has returned.
        prompts.ExpectDialog(Drive([=](DialogDriver& wizard) {
            wizard.Type(kCount, count);
            wizard.Type(kPrefix, prefix);
            wizard.Ok();
        }));
    }
};

TEST_F(GpsRouteMaker, OneWaypointToTheMileWithElevationsFromBeyondTheScreen) {
    RouteThrough({Place(), Place(3000), Place(13200)});
    ExpectButton(1215);
    prompts.ExpectDialog(Drive([](DialogDriver& wizard) {
        // 13,200 feet are 2.5 miles: the start, miles 1 and 2, and the finish make 4.
        EXPECT_EQ(wizard.Text(1052), "Mile (4 including start and finish)");
        wizard.Click(kEveryUnit);
        EXPECT_FALSE(wizard.IsEnabled(kCount));
        wizard.Type(kPrefix, "P");
        wizard.Ok();
    }));
    RightClick(view.GeoToClient(Place(1000)));

    const CKestGpsRoute* route = frame.GetActiveGpsRoute();
    ASSERT_TRUE(route);
    EXPECT_EQ(Names(*route), "P0 P1 P2 P3");
    EXPECT_NEAR(GetDistanceFeet(Place(), doc.FindWaypoint("P2")->GetPosition()), 10560, 3);
    for (const CKestWaypoint* waypoint : route->GetWaypoints())
        EXPECT_NEAR(waypoint->GetElevationFeet(), PaintedQuad().FeetAt(waypoint->GetPosition()),
                    20);
    EXPECT_EQ(mapFrame.tool, KestMapTool::kWaypoint);
    EXPECT_TRUE(route->m_bOnScreen && doc.IsModified());
}

TEST_F(GpsRouteMaker, RefusedAnswersReopenTheWizardAndCancelCreatesNothing) {
    // Four legs join five waypoints, so 6 is refused below and 5 passes.
    prefs.GPSSettings.MaxLegs = 4;
    doc.AddWaypoint("p2", Place(), 0);
    ExpectWizard("6", "");
    prompts.Expect("The maximum number of waypoints per route is 5");
    // Exactly the most is allowed.
    ExpectWizard("5", "P");
    // The generated P2 clashes with the p2 added above, so names are compared without regard to
    // case.
    prompts.Expect("A waypoint named 'P2' already exists.");
    ExpectButton(kIdCancel);
    CreateGpsRouteFromRoute(view, RouteThrough({Place(), Place(5000)}));
    EXPECT_TRUE(root.m_lstGpsRoutes.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(GpsRouteMaker, TheShapeTakesTheCornersAndSaysWhenFewerWillDo) {
    const std::vector<CGeoPoint> corners{Place(), Place(2000), Place(2000, 3000),
                                         Place(5000, 3000)};
    CKestRoute& route = RouteThrough({corners[0], Place(1000, 200), corners[1], Place(1800, 1500),
                                      corners[2], Place(3500, 2800), corners[3]});
    EXPECT_EQ(SampleByShape(route, 4, [] {}), corners);

    ExpectWizard("10", "");
    prompts.Expect("only required 7 waypoints");
    CreateGpsRouteFromRoute(view, route);
    EXPECT_EQ(Names(*frame.GetActiveGpsRoute()), "001 002 003 004 005 006 007");
}

TEST_F(GpsRouteMaker, EvenSpacingNeverExceedsTheCount) {
    const CKestRoute& route = RouteThrough({Place(), Place(4000), Place(10000)});
    // The division drops its remainder, so the spacing alone could yield too many points: 10,000
    // over 2999 gaps gives 3, which fits 3333 times. The count is therefore passed as well, and
    // the result must match it exactly.
    for (const int count : {2, 6, 200, 3000})
        EXPECT_EQ(std::ssize(SampleByDistance(route, route.m_nLength / (count - 1), count)), count);
}

TEST_F(GpsRouteMaker, PointsOutsideTheAreaOfTheMapStayWhereTheyAre) {
    // The area reaches 2000 feet from Place(), so the route's end at 9000 lies outside it.
    environment.area3d = CGeoRect(Place(-2000, 2000), Place(2000, -2000));
    ExpectWizard("2", "X");
    CreateGpsRouteFromRoute(view, RouteThrough({Place(), Place(9000)}));
    EXPECT_EQ(doc.FindWaypoint("X1")->GetPosition(), Place(9000));
}

}  // namespace
}  // namespace kest::test
