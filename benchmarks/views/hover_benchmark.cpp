// A mouse move over a document of 10,000 objects, with the repaints that it causes, against a
// full redraw of the same map.

#include <QApplication>
#include <random>

#include "harness/benchmark.h"
#include "support/views/map_view_fixture.h"

namespace kest {
namespace {

constexpr int kObjects = 10'000;
// Must equal the number of objects that AddOneOfEachKind() adds: a waypoint, a note, a text, an
// azimuth and a route. The constructor then runs 10,000 / 5 = 2,000 rounds to reach kObjects.
constexpr int kKinds = 5;
constexpr int kRoutePoints = 30;
constexpr QSize kWindow{1280, 800};
/// The objects lie on three windows each way.
constexpr int kSpread = 3;
constexpr int kPixelsPerMove = 4;
constexpr double kLimit = 0.1;

class CrowdedMap final : public test::MapViewTest {
public:
    CrowdedMap() {
        // The window needs its final size before the first object is added, since Anywhere()
        // places objects by the client rectangle and ClientToGeo().
        view.resize(kWindow);
        Settle();
        for (int i = 0; i < kObjects / kKinds; ++i) AddOneOfEachKind(QString::number(i));
        view.RefreshObjects();
        Settle();
    }

    void Redraw() {
        view.ReloadMap();
        view.RedrawNow();
    }

    /// The mean over a sweep across the window, with the two tools that look for other objects.
    double SecondsPerMove() {
        int moves = 0;
        int hits = 0;
        const double seconds = bench::Seconds([&] {
            for (const KestMapTool tool : {KestMapTool::kZoom, KestMapTool::kWaypoint}) {
                mapFrame.tool = tool;
                for (int x = 0; x < kWindow.width(); x += kPixelsPerMove, ++moves) {
                    // Follows the diagonal: x = 640 gives y = 640 * 800 / 1280 = 400. At 1280 / 4
                    // = 320 moves for each of the two tools, the mean is taken over 640 moves.
                    MoveTo({x, x * kWindow.height() / kWindow.width()});
                    hits += view.GetToolState().m_pHotObject || view.GetToolState().m_pHotWaypoint;
                }
            }
        });
        // A sweep over empty map would time the wrong thing, so at least one move has to find a
        // hot object or waypoint.
        bench::Require(hits > 0, "the mouse met no object");
        return seconds / moves;
    }

private:
    void TestBody() override {}

    int Within(int reach) { return std::uniform_int_distribution(-reach, reach)(m_random); }
    PixelPoint Near(PixelPoint point, int reach) {
        return point + PixelPoint{Within(reach), Within(reach)};
    }
    PixelPoint Anywhere() {
        // The offsets reach 3 * 1280 / 2 = 1920 pixels to either side and 1200 up or down, so
        // roughly one position in nine falls inside the window.
        return view.GetClientRect().CenterPoint() +
               PixelPoint{Within(kSpread * kWindow.width() / 2),
                          Within(kSpread * kWindow.height() / 2)};
    }

    void AddOneOfEachKind(const QString& name) {
        doc.AddWaypoint(name, view.ClientToGeo(Anywhere()), 0);
        root.AddNote(std::make_unique<CKestNote>(view.ClientToGeo(Anywhere()), name));
        root.m_lstTexts.Emplace(view.ClientToGeo(Anywhere()), name, styles.GetDefaultTextStyle());

        PixelPoint point = Anywhere();
        root.m_lstAzimuths.Emplace(view.ClientToGeo(point), view.ClientToGeo(Near(point, 60)),
                                   styles.GetDefaultAzimuthStyle());
        point = Anywhere();
        CKestRoute& route =
            *root.m_lstRoutes.Emplace(view.ClientToGeo(point), styles.GetDefaultRouteStyle(), 1, 1);
        // Each point is placed from the one before it, so the route wanders in steps of at most 8
        // pixels on each axis.
        for (int i = 0; i < kRoutePoints; ++i)
            route.AddPoint(view.ClientToGeo(point = Near(point, 8)), 1, 1);
    }

    // The fixed seed repeats the layout from run to run, which keeps timings comparable.
    std::mt19937 m_random{1};
};

}  // namespace
}  // namespace kest

int main(int argc, char** argv) {
    using namespace kest;
    // Qt picks its platform plugin while the application object is constructed, so this has to be
    // set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    CrowdedMap map;
    const double redraw = bench::MedianSeconds([&] { map.Redraw(); });
    const double move = bench::Median([&] { return map.SecondsPerMove(); });
    return bench::Report("hover", move, redraw, kLimit) ? 0 : 1;
}
