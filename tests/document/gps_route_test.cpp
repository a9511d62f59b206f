/*
 * Builds GPS routes from strings of letters, changes them, and reads them back as letters, so that
 * a whole route is compared as one string. Routes share the waypoint of a letter, and one route
 * may pass it twice. The later tests cover hits on a map view, deletion as an observer sees it,
 * repeated routes, and the dialog for a route's name.
 */
#include "support/document/document_fixture.h"
#include "support/document/fake_map_view.h"

namespace kest::test {
namespace {

class GpsRouteTest : public DocumentTest {
protected:
    /// Waypoints are named by one letter and lie on a line, 1000 feet apart.
    CKestWaypoint* Point(char letter) {
        // Asking for a letter again gives the waypoint already there, and the tests rely on this
        // to name a route's own waypoint. C lies at 2000 feet.
        return doc.AddWaypoint(QChar(letter), Place(1000 * (letter - 'A')), 0);
    }

    CKestGpsRoute& Route(std::string_view letters, const QString& name = {}) {
        CKestGpsRoute& route = *doc.AddGpsRoute(name);
        for (const char letter : letters) route.AddWaypoint(Point(letter));
        return route;
    }

    static std::string Letters(const CKestGpsRoute& route) {
        std::string letters;
        for (const auto* waypoint : route.GetWaypoints())
            letters += waypoint->GetName().toStdString();
        // Even an empty route keeps one leg, so front() is valid here. Each leg must then start
        // where the one before it ended: for ABC, reached goes A, B, C.
        const CKestWaypoint* reached = route.GetLegs().front().m_pFrom;
        for (const CKestGpsLeg& leg : route.GetLegs()) {
            EXPECT_EQ(leg.m_pFrom, std::exchange(reached, leg.m_pTo));
        }
        EXPECT_EQ(route.GetWaypointCount(), letters.size());
        return letters;
    }
};

TEST_F(GpsRouteTest, InsertsAtAPositionOrInsideALeg) {
    // Positions count from 1 and X goes before the waypoint there: 3 in ABCD gives ABXCD. Both 0
    // and one past the end append.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"", 1, "X"},         {"A", 1, "XA"},       {"A", 2, "AX"},       {"ABCD", 0, "ABCDX"},
        {"ABCD", 1, "XABCD"}, {"ABCD", 3, "ABXCD"}, {"ABCD", 4, "ABCXD"}, {"ABCD", 5, "ABCDX"}};
    for (const auto& [before, position, after] : cases) {
        CKestGpsRoute& route = Route(before);
        route.AddWaypoint(Point('X'), nullptr, position);
        EXPECT_EQ(Letters(route), after);
    }
    CKestGpsRoute& route = Route("ABC");
    route.AddWaypoint(Point('X'), &route.GetLegs().back(), 1);
    route.Reverse();
    EXPECT_EQ(Letters(route), "CXBA");
    EXPECT_EQ(route.GetDisplayName(), "C TO A");
}

TEST_F(GpsRouteTest, RemovesOneOccurrenceOrAll) {
    // The number picks one pass through A, counted from 0, not a place in the route: 1 in ABAC
    // removes the second A. With -1 all go, and a pass that does not exist changes nothing.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"ABAC", -1, "BC"}, {"ABAC", 1, "ABC"}, {"BAC", 0, "BC"}, {"BA", 0, "B"},
        {"A", 0, ""},       {"AA", -1, ""},     {"AB", 1, "AB"}};
    for (const auto& [before, occurrence, after] : cases) {
        CKestGpsRoute& route = Route(before);
        route.RemoveWaypoint(Point('A'), occurrence);
        EXPECT_EQ(Letters(route), after);
    }
}

TEST_F(GpsRouteTest, RefusesMoreWaypointsThanTheReceiverTakes) {
    // Three legs join four waypoints, so ABCD is just full. With true as the last argument the
    // refusal is silent; without it the user is told.
    prefs.GPSSettings.MaxLegs = 3;
    CKestGpsRoute& route = Route("ABCD");
    EXPECT_FALSE(route.AddWaypoint(Point('E'), nullptr, 0, true));
    prompts.Expect("only supports 4 waypoints per route");
    EXPECT_FALSE(route.AddWaypoint(Point('E')));
    EXPECT_EQ(Letters(route), "ABCD");
}

TEST_F(GpsRouteTest, DescribesItsLegs) {
    const CKestGpsRoute& route = Route("AFK");
    // A, F and K lie 5000 feet apart: 10000 / 5280 is 1.89 miles, and the first leg, 5000 / 5280,
    // is 0.95.
    EXPECT_EQ(route.GetLengthText(), "1.89 mi.");
    EXPECT_EQ(route.LegFromPoint(Place(500)), nullptr) << "without a map no place is on a leg";
    EXPECT_EQ(route.GetLegs().front().GetDistanceBearingText(true).section(',', 1), "   0.95 mi.");
    EXPECT_EQ(Route("A").GetLegs().front().GetDistanceBearingText(true), "NA");
    EXPECT_EQ(Route("").GetDisplayName(), "EMPTY");
}

TEST_F(GpsRouteTest, IsHitNearALegEvenWhenItsEndIsFarOffScreen) {
    FakeMapView view(Place());
    CKestGpsRoute& route = Route("");
    for (const CGeoPoint point : {view.At(10, 10), view.At(10, 200), view.At(15000, 200)}) {
        route.AddWaypoint(doc.AddWaypoint(doc.MakeUniqueWaypointName(), point, 0));
    }
    // Hits are tested on screen positions, so these must be worked out first.
    view.UpdateObjectScreenRects(true);
    int number = 0;
    EXPECT_EQ(route.LegFromPoint(view.At(300, 196), &number), &route.GetLegs().back());
    EXPECT_EQ(number, 2);
    // The leg runs along y = 200: 4 pixels off is a hit, 7 is a miss. Near (10, 200) the waypoint
    // wins over its route, and with false neither is found.
    EXPECT_EQ(doc.ObjectFromPoint(view.At(300, 196), true), &route);
    EXPECT_EQ(doc.ObjectFromPoint(view.At(300, 193), true), nullptr);
    EXPECT_EQ(doc.ObjectFromPoint(view.At(12, 198), true), doc.FindWaypoint("002"));
    EXPECT_EQ(doc.ObjectFromPoint(view.At(12, 198), false), nullptr);
}

TEST_F(GpsRouteTest, DeletingWaypointsTakesThemOutOfRoutesAndIsAnnounced) {
    struct Observer : CDocumentObserver {
        void OnObjectDeleted(const CKestObject& object) override { objects.push_back(&object); }
        void OnLegDeleted(const CKestGpsLeg& leg) override { legs.insert(&leg); }
        std::vector<const CKestObject*> objects;
        std::set<const CKestGpsLeg*> legs;
    } observer;
    CKestGpsRoute& route = Route("ABCB");
    const CKestWaypoint* b = Point('B');
    const CKestGpsLeg* leg = &route.GetLegs().back();
    EXPECT_FALSE(doc.DeleteObject(Point('B')));
    root.DeleteObjectsByType({.waypoints = true}, RectMode::Intersecting, b->m_rcBounds);
    EXPECT_EQ(Letters(route), "AC");
    // B is announced once though the route passes it twice. Both b and leg are gone by now, so
    // they may only be compared as addresses.
    EXPECT_EQ(observer.objects, std::vector<const CKestObject*>{b});
    EXPECT_TRUE(observer.legs.contains(leg));
    EXPECT_EQ(doc.FindWaypoint("b"), nullptr);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(GpsRouteTest, RepeatedRoutesGoAndTheActiveOneFollows) {
    CKestGpsRoute& first = Route("AB");
    Route("AB", "OTHER");
    frame.SetActiveGpsRoute(&Route("AB"));
    doc.EnsureUniqueWaypointNames();
    // The third route repeats the first and goes, while OTHER stays for its different name.
    // OnRemoveDuplicates below looks past the name, so OTHER goes too and no route is left active.
    EXPECT_EQ(root.m_lstGpsRoutes.size(), 2);
    EXPECT_EQ(frame.GetActiveGpsRoute(), &first);

    frame.SetActiveGpsRoute(root.m_lstGpsRoutes.back());
    doc.OnRemoveDuplicates();
    EXPECT_EQ(root.m_lstGpsRoutes.size(), 1);
    EXPECT_EQ(frame.GetActiveGpsRoute(), nullptr);
}

TEST_F(GpsRouteTest, AsksUntilTheNameSuits) {
    Route("", "R01");
    Route("", "R02");
    EXPECT_EQ(doc.PromptGpsRouteName("My Way", "R03"), "My Way");

    // R01 is taken, so the first prompt comes before the form; then each typed name but the last
    // draws a prompt of its own.
    QStringList typed{"FAR TOO LONG A NAME", "A_B", "RIDGE"};
    dialogs.editRouteName = [&](GpsNameForm& form) {
        EXPECT_EQ(form.suggestion, "R03");
        form.name = typed.takeFirst();
        return true;
    };
    prompts.Expect("Another route with that name");
    prompts.Expect("too long");
    prompts.Expect("not allowed by your GPS receiver");
    EXPECT_EQ(doc.PromptGpsRouteName("R01", "R03"), "RIDGE");

    prompts.Expect("Another route with that name", Answer::Cancel);
    EXPECT_EQ(doc.PromptGpsRouteName("R02", "R03"), kNoRouteName);
}

TEST_F(GpsRouteTest, DoesNotClashWithItsOwnName) {
    CKestGpsRoute& route = Route("AB", "LOOP");
    dialogs.editRouteName = [](GpsNameForm& form) { return form.name == "LOOP"; };
    EXPECT_FALSE(route.EditName());
    // The name is emptied and the form accepted, so the route is called after its ends again.
    dialogs.editRouteName = [](GpsNameForm& form) { return form.name = "", true; };
    EXPECT_TRUE(route.EditName());
    EXPECT_EQ(route.GetDisplayName(), "A TO B");
}

}  // namespace
}  // namespace kest::test
