// A large GPX file into the open window until the map shows it, against the fastest XML parsers
// of the system merely reading the same file; and a small one with the status bar shown, against
// the same with it hidden.

#include <QApplication>
#include <pugixml.hpp>
#include <rapidxml/rapidxml.hpp>

#include "document/kest_doc.h"
#include "harness/benchmark.h"
#include "harness/whole_program.h"
#include "platform/base/file_io.h"
#include "platform/base/number_text.h"
#include "platform/services/qt_text.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "support/sample_data/sample_data_folder.h"
#include "transfer/gpx/gpx_exchange.h"
#include "views/frame/kest_status_bar.h"

namespace kest::bench {
namespace {

struct FileShape {
    int waypoints;
    int tracks;
    int pointsPerTrack;
};

constexpr FileShape kLargeFile{10'000, 100, 1'000};
constexpr FileShape kSmallFile{1'000, 0, 0};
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

std::string MakeFile(const FileShape& shape) {
    std::string text =
        "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    for (int i = 0; i < shape.waypoints; ++i) {
        text += PointText("wpt", i / 100, i % 100, 0.003, StringPrintf("<name>W%d</name>", i));
    }
    for (int track = 0; track < shape.tracks; ++track) {
        text += "<trk><trkseg>\n";
        for (int i = 0; i < shape.pointsPerTrack; ++i)
            text += PointText("trkpt", track, i, 0.0003, {});
        text += "</trkseg></trk>\n";
    }
    return text + "</gpx>\n";
}

/// Until the map shows what was imported.
double TimeImport(CKestDoc& document, const Path& file, const FileShape& shape) {
    document.DeleteContents();
    QApplication::processEvents();
    const double seconds = Seconds([&] {
        CGpxExchange(file).ImportToDocument(true, true, true);
        QApplication::processEvents();
        GetMainFrame()->GetMapView()->RedrawNow();
    });
    Require(document.m_rootGroup.m_lstWaypoints.size() ==
                    static_cast<size_t>(shape.waypoints) + shape.tracks &&
                document.m_rootGroup.m_lstRoutes.size() == static_cast<size_t>(shape.tracks),
            "the import is incomplete");
    return seconds;
}

/// Reading the file and parsing it into a tree, by whichever of two fast parsers is faster.
double TimeFastestParse(const Path& file) {
    const double pugi = Median([&] {
        return Seconds([&] {
            pugi::xml_document document;
            Require(static_cast<bool>(document.load_file(file.c_str())), "pugixml failed");
            Keep(document);
        });
    });
    const double rapid = Median([&] {
        return Seconds([&] {
            std::optional<std::string> text = ReadTextFile(file);
            Require(text.has_value(), "the file was not read");
            rapidxml::xml_document<> document;
            document.parse<0>(text->data());
            Keep(document);
        });
    });
    return std::min(pugi, rapid);
}

/// With the status bar shown and hidden by turns, so that a change of the machine's load
/// meanwhile weighs on both alike.
bool MeasureProgress(CKestDoc& document, const Path& file) {
    constexpr int kRuns = 15;
    CKestStatusBar& bar = GetMainFrame()->GetStatusBar();
    std::vector<double> shown;
    std::vector<double> hidden;
    for (int run = 0; run < kRuns; ++run) {
        shown.push_back(TimeImport(document, file, kSmallFile));
        bar.hide();
        hidden.push_back(TimeImport(document, file, kSmallFile));
        bar.show();
    }
    return Report("progress-import", MedianOf(shown), MedianOf(hidden), 1.2);
}

bool Measure() {
    test::SampleDataFolder data;
    // Without this file, the program would run the graphics probe.
    data.Write("KEST_OpenRenderprobe.ksp");
    data.Write("large.gpx", MakeFile(kLargeFile));
    data.Write("small.gpx", MakeFile(kSmallFile));
    CKestApp app;
    app.SetShowSplash(false);
    Require(app.InitInstance(), "the program did not start");
    QApplication::processEvents();
    CGeoPoint center = CGeoPoint::FromDegrees(kWest + 0.15, kSouth + 0.15);
    GetMainFrame()->GetMapView()->GoTo(center, 3);

    const bool progressOk = MeasureProgress(app.GetDocument(), data / "small.gpx");

    const Path file = data / "large.gpx";
    return Report("gpx-import",
                  Median([&] { return TimeImport(app.GetDocument(), file, kLargeFile); }),
                  TimeFastestParse(file), 5) &&
           progressOk;
}

}  // namespace
}  // namespace kest::bench

int main(int argc, char** argv) {
    return kest::bench::RunWholeProgram(argc, argv, kest::bench::Measure);
}
