// Panning the main window at level 3 over the sample maps with ten thousand labelled waypoints in
// view, against the same pan over an empty document.

#include <QApplication>

#include "document/kest_doc.h"
#include "harness/benchmark.h"
#include "harness/whole_program.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "support/sample_data/sample_data_folder.h"
#include "transfer/document_transfer.h"

namespace kest::bench {
namespace {

constexpr QSize kWindowSize(1920, 1080);
constexpr int kLevel = 3;
constexpr int kColumns = 100;
constexpr int kWaypoints = kColumns * kColumns;
constexpr double kSpacingDegrees = 0.003;
/// Round the middle of the sample maps of level 3.
constexpr double kSouth = 36.85;
constexpr double kWest = -95.65;
constexpr int kPanPixels = 50;
constexpr int kStepsPerSide = 10;
constexpr int kStepsPerLap = 4 * kStepsPerSide;
constexpr int kRuns = 9;

CGeoPoint Middle() {
    const double half = kColumns * kSpacingDegrees / 2;
    return CGeoPoint::FromDegrees(kWest + half, kSouth + half);
}

void AddWaypoints(CKestDoc& document) {
    for (int i = 0; i < kWaypoints; ++i) {
        const int row = i / kColumns;
        const CGeoPoint place = CGeoPoint::FromDegrees(kWest + i % kColumns * kSpacingDegrees,
                                                       kSouth + row * kSpacingDegrees);
        document.AddWaypoint(QString("W%1").arg(i), place, 1200, 0, {}, true);
    }
    FinishImport();
}

/// Once round a square, so that it ends where it began; the time of one step.
double PanStep(CKestView& map) {
    return Seconds([&] {
               for (const QPoint direction :
                    {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)}) {
                   for (int step = 0; step < kStepsPerSide; ++step) {
                       map.GoTo(map.ClientToGeo(QPoint(map.width() / 2, map.height() / 2) +
                                                direction * kPanPixels));
                       map.RedrawNow();
                       QApplication::processEvents();
                   }
               }
           }) /
           kStepsPerLap;
}

bool Measure() {
    test::SampleDataFolder data;
    // Without this file, the program would run the graphics probe.
    data.Write("KEST_OpenRenderprobe.ksp");
    CKestApp app;
    app.SetShowSplash(false);
    Require(app.InitInstance(), "the program did not start");
    CMainFrame& frame = *GetMainFrame();
    frame.showNormal();
    frame.resize(kWindowSize);
    QApplication::processEvents();
    CKestView& map = *frame.GetMapView();
    map.GoTo(Middle(), kLevel);
    map.RedrawNow();
    Require(map.GetElevation(map.GetCanvas().GetVisibleCenter()) != kNoElevation,
            "no map was drawn");
    AddWaypoints(app.GetDocument());
    map.GoTo(Middle(), kLevel);
    map.RedrawNow();
    const auto& waypoints = app.GetDocument().m_rootGroup.m_lstWaypoints;
    Require(std::ranges::count_if(
                waypoints, [](const CKestWaypoint* waypoint) { return waypoint->m_bOnScreen; }) >
                kWaypoints * 9 / 10,
            "the waypoints are not in view");
    // Once round first, so that both sides find the map's tiles in the cache.
    PanStep(map);
    const double labelled = Median([&] { return PanStep(map); }, kRuns);

    // The import opened the GPS list, which leaves the map less room; the empty pan must have the
    // same, or it draws more.
    const QSize size = map.size();
    app.GetDocument().DeleteContents();
    map.GoTo(Middle(), kLevel);
    map.RedrawNow();
    Require(map.size() == size, "the map changed its size");
    const double empty = Median([&] { return PanStep(map); }, kRuns);
    return Report("label-pan", labelled, empty, 3);
}

}  // namespace
}  // namespace kest::bench

int main(int argc, char** argv) {
    return kest::bench::RunWholeProgram(argc, argv, kest::bench::Measure);
}
