// A large GPX file into the open window, against ogr2ogr putting the same file into a GeoPackage.

#include <QApplication>
#include <QProcess>

#include "document/kest_doc.h"
#include "harness/benchmark.h"
#include "platform/base/number_text.h"
#include "platform/services/qt_text.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "support/private_home.h"
#include "support/sample_data/sample_data_folder.h"
#include "support/virtual_display.h"
#include "transfer/gpx/gpx_exchange.h"

namespace kest::bench {
namespace {

constexpr int kWaypoints = 10'000;
constexpr int kTracks = 100;
constexpr int kPointsPerTrack = 1'000;
constexpr double kSouth = 37.5;
constexpr double kWest = -119.7;

std::string PointText(const char* element, int row, int column, double step,
                      const std::string& more) {
    return StringPrintf(
        "<%s lat=\"%.6f\" lon=\"%.6f\"><ele>%d.5</ele>"
        "<time>2020-07-04T18:%02d:%02dZ</time>%s</%s>\n",
        element, kSouth + row * 0.003, kWest + column * step, 1200 + column, column / 60,
        column % 60, more.c_str(), element);
}

std::string MakeFile() {
    std::string text =
        "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    for (int i = 0; i < kWaypoints; ++i) {
        text += PointText("wpt", i / 100, i % 100, 0.003, StringPrintf("<name>W%d</name>", i));
    }
    for (int track = 0; track < kTracks; ++track) {
        text += "<trk><trkseg>\n";
        for (int i = 0; i < kPointsPerTrack; ++i) text += PointText("trkpt", track, i, 0.0003, {});
        text += "</trkseg></trk>\n";
    }
    return text + "</gpx>\n";
}

/// Until the map shows what was imported.
double TimeImport(CKestDoc& document, const Path& file) {
    document.DeleteContents();
    QApplication::processEvents();
    const double seconds = Seconds([&] {
        CGpxExchange(file).ImportToDocument(true, true, true);
        QApplication::processEvents();
        GetMainFrame()->GetMapView()->RedrawNow();
    });
    Require(document.m_rootGroup.m_lstWaypoints.size() == kWaypoints + kTracks &&
                document.m_rootGroup.m_lstRoutes.size() == kTracks,
            "the import is incomplete");
    return seconds;
}

double TimeReference(const Path& file, const Path& target) {
    std::filesystem::remove(target);
    return Seconds([&] {
        Require(QProcess::execute("ogr2ogr", {"-f", "GPKG", FromPath(target), FromPath(file)}) == 0,
                "ogr2ogr failed");
    });
}

bool Measure() {
    test::SampleDataFolder data;
    // Without this file, the program would run the graphics probe.
    data.Write("KEST_OpenRenderprobe.ksp");
    data.Write("large.gpx", MakeFile());
    CKestApp app;
    app.SetShowSplash(false);
    Require(app.InitInstance(), "the program did not start");
    QApplication::processEvents();
    CGeoPoint center = CGeoPoint::FromDegrees(kWest + 0.15, kSouth + 0.15);
    GetMainFrame()->GetMapView()->GoTo(center, 3);

    const Path file = data / "large.gpx";
    return Report("gpx-import", Median([&] { return TimeImport(app.GetDocument(), file); }),
                  Median([&] { return TimeReference(file, data / "large.gpkg"); }), 1.0);
}

}  // namespace
}  // namespace kest::bench

int main(int argc, char** argv) {
    const kest::test::PrivateHome home;
    const kest::test::VirtualDisplay display;
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QApplication application(argc, argv);
    return kest::bench::Measure() ? 0 : 1;
}
