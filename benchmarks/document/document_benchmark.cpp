// A document ten times as large must not take much more than ten times as long.

#include "harness/benchmark.h"
#include "support/document/document_fixture.h"

namespace {

using namespace kest;
using test::Place;

// The tenth still takes some 200 ms, so that noise does not decide the ratio.
constexpr int kWaypoints = 500'000;
constexpr int kRoutePointsPerWaypoint = 2;
constexpr double kLimit = 15;

/// As an import does it: numbered and named waypoints, a GPS route through as many as it takes,
/// and a track whose every point is looked up by its number.
void Import(test::WindowlessDocument& world, int waypoints) {
    CKestDoc& doc = world.doc;
    world.prefs.GPSSettings.MaxLegs = waypoints;
    CKestGpsRoute* gpsRoute = doc.AddGpsRoute("ALL");
    for (int i = 0; i < waypoints; ++i) {
        const QString name = i % 2 ? doc.MakeUniqueWaypointName() : "W" + QString::number(i);
        const int row = i / 250;
        gpsRoute->AddWaypoint(doc.AddWaypoint(name, Place(i % 250 * 300, row * 300), 5000));
    }
    doc.EnsureUniqueWaypointNames();

    const int points = waypoints * kRoutePointsPerWaypoint;
    CKestRoute* track =
        world.root.m_lstRoutes.Emplace(Place(), world.styles.GetDefaultRouteStyle(), 1, 1);
    for (int i = 1; i < points; ++i) track->AddPoint(Place(i * 5, i % 40), 1, 1);
    track->CalcLength();
    for (int i = 0; i < points; ++i) bench::Keep(track->GetPointAt(i));
    doc.OnObjectsChanged(nullptr, true);
}

double AddSaveAndOpen(int waypoints) {
    return bench::Median([&] {
        test::WindowlessDocument world;
        const Path path = world.folder / "large.kso";
        const double seconds = bench::Seconds([&] {
            Import(world, waypoints);
            bench::Require(world.doc.DoSave(path) && world.doc.OpenDocumentFile(path),
                           "save and open");
        });
        bench::Require(std::ssize(world.root.m_lstWaypoints) == waypoints &&
                           world.root.m_lstRoutes.front()->GetPointCount() ==
                               waypoints * kRoutePointsPerWaypoint,
                       "everything came back");
        return seconds;
    });
}

}  // namespace

int main() {
    const double tenth = AddSaveAndOpen(kWaypoints / 10);
    return bench::Report("document-growth", AddSaveAndOpen(kWaypoints), tenth, kLimit) ? 0 : 1;
}
