/*
 * Scripts the route number dialog, and fills and reads back the test's document. A test queues
 * answers and opens a link, adds waypoints or routes, then compares the document's contents as
 * plain lists. The host, result and document keep their state between calls until cleared.
 */
#include "gps/link_fixture.h"

#include "gps/link/link_factory.h"

namespace kest::test {

bool ScriptedGpsHost::AskRouteNumber(RouteNumberForm& form) {
    // Copied before the answer overwrites the form, so `asked` keeps the number that the caller
    // proposed.
    asked.push_back(form);
    // A cancelled dialog may have been typed into.
    const RouteAnswer answer = answers.empty() ? RouteAnswer{777, false} : answers.front();
    form.number = answer.number;
    form.dropShortLegs = answer.dropShortLegs;
    if (answers.empty()) return false;
    answers.pop_front();
    return true;
}

void LinkTest::TearDown() {
    EXPECT_EQ(input.waitDepth, 0);
    EXPECT_FALSE(status.active);
}

CGpsLink& LinkTest::Open(bool nad83) {
    // Replaces any earlier link, so a reference from a previous call dangles.
    link = MakeGpsLink(nad83);
    EXPECT_TRUE(link->OpenLink());
    return *link;
}

CKestWaypoint* LinkTest::AddWaypoint(const QString& name, double feetNorth, int feet) {
    return doc.AddWaypoint(name, Place(0, feetNorth), feet, 0, {}, true);
}

CKestGpsRoute* LinkTest::AddRoute(const QString& name, const QStringList& points, double spacing) {
    CKestGpsRoute* route = doc.AddGpsRoute(name);
    for (const QString& point : points) {
        // The count is read before the point is added: three points at spacing 1000 lie at 0, 1000
        // and 2000.
        route->AddWaypoint(AddWaypoint(point, spacing * route->GetWaypointCount()));
    }
    return route;
}

QStringList LinkTest::WaypointNames() const {
    QStringList names;
    for (const CKestWaypoint* waypoint : root.m_lstWaypoints) names << waypoint->GetName();
    return names;
}

QStringList LinkTest::Routes() const {
    QStringList lines;
    for (const CKestGpsRoute* route : root.m_lstGpsRoutes) {
        lines << route->m_strName + ':';
        // Each name brings its own leading space, so a route without points stays "ONE:".
        for (const CKestWaypoint* point : route->GetWaypoints())
            lines.last() += ' ' + point->GetName();
    }
    return lines;
}

std::vector<int> LinkTest::Tracks() const {
    std::vector<int> counts;
    for (const CKestRoute* route : root.m_lstRoutes) counts.push_back(route->GetPointCount());
    return counts;
}

void LinkTest::Clear() {
    // Link calls append to the result, so old text would join the next.
    result.clear();
    root.DeleteObjectsByType(ObjectKinds::All());
}

std::vector<std::string> NamesOf(const ReceiverPoints& points) {
    std::vector<std::string> names;
    for (const ReceiverPoint& point : points) names.push_back(point.name);
    return names;
}

}  // namespace kest::test
