// A large GPX file into the open window until the map shows it, in its three steps: the parse,
// against the fastest tree parser of the system reading the same file into the same records; the
// objects, against making the same waypoints and routes without a document; and the first paint,
// against drawing the same labels, each shaped once, on all cores. What Delete Contents leaves of
// the memory that the import took. And a small file with the status bar shown, against the same
// with it hidden.

#include <malloc.h>
#include <QApplication>
#include <QPainter>
#include <QTextLayout>
#include <atomic>
#include <charconv>
#include <fstream>
#include <pugixml.hpp>
#include <thread>

#include "document/kest_doc.h"
#include "document/styles/kest_style_table.h"
#include "harness/benchmark.h"
#include "harness/whole_program.h"
#include "platform/base/calendar.h"
#include "platform/base/number_text.h"
#include "prefs/kest_prefs.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "support/sample_data/sample_data_folder.h"
#include "transfer/document_transfer.h"
#include "transfer/gpx/gpx_exchange.h"
#include "transfer/transfer_file.h"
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
constexpr int kLevel = 3;
constexpr ImportKinds kAllKinds{true, true, false, true};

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

void RequireComplete(const CKestDoc& document, const FileShape& shape) {
    Require(document.m_rootGroup.m_lstWaypoints.size() ==
                    static_cast<size_t>(shape.waypoints) + shape.tracks &&
                document.m_rootGroup.m_lstRoutes.size() == static_cast<size_t>(shape.tracks),
            "the import is incomplete");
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
    RequireComplete(document, shape);
    return seconds;
}

void Paint() {
    QApplication::processEvents();
    GetMainFrame()->GetMapView()->RedrawNow();
}

/// The three steps of one import, each timed apart.
struct ImportSteps {
    double parse = 0;
    double objects = 0;
    double paint = 0;
};

/// The resident memory of this process.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != "VmRSS:") {
    }
    double kilobytes = 0;
    Require(static_cast<bool>(status >> kilobytes), "the memory in use is unknown");
    return kilobytes / 1024;
}

ImportSteps TimeImportSteps(CKestDoc& document, const Path& file, const FileShape& shape) {
    document.DeleteContents();
    QApplication::processEvents();
    ImportSteps steps;
    GpsData data;
    steps.parse = Seconds([&] {
        QString error;
        std::optional<GpsReadResult> read = ReadGpxTransferFile(file, error);
        Require(read.has_value(), "the file was not read");
        Require(read->Ok(), "the file was not parsed");
        data = std::move(read->data);
    });
    steps.objects = Seconds([&] {
        AddToDocument(data, kAllKinds);
        FinishImport();
    });
    steps.paint = Seconds(Paint);
    RequireComplete(document, shape);
    return steps;
}

/// What the labels add to the resident memory: the imported map is painted first without them,
/// then with them. Between the two paints nothing is freed but the object picture, which the
/// second paint replaces by one of the same size, so the growth is the labels' own.
double LabelMegabytes(CKestDoc& document, const Path& file, const FileShape& shape) {
    CKestPrefs& prefs = Prefs();
    const auto shown = std::pair(prefs.ShowWaypointNames, prefs.ShowWaypointCoords);
    prefs.ShowWaypointNames = prefs.ShowWaypointCoords = 0;
    TimeImport(document, file, shape);
    // What the heap holds free but resident from before goes back first, lest the labels'
    // growth be hidden in it.
    malloc_trim(0);
    const double before = ResidentMegabytes();
    std::tie(prefs.ShowWaypointNames, prefs.ShowWaypointCoords) = shown;
    Paint();
    return ResidentMegabytes() - before;
}

// The parse by the fastest means.

/// "2020-07-04T18:01:02Z" as seconds since 1970, as a reader that trusts its input reads it.
int64_t ReadTime(std::string_view text) {
    CalendarTime time;
    const auto take = [&](size_t at, size_t count, int& field) {
        std::from_chars(text.data() + at, text.data() + at + count, field);
    };
    if (text.size() < 19) return 0;
    take(0, 4, time.year);
    take(5, 2, time.month);
    take(8, 2, time.day);
    take(11, 2, time.hour);
    take(14, 2, time.minute);
    take(17, 2, time.second);
    return UnixFromCalendar(time).value_or(0);
}

GpsRecord ReadPoint(const pugi::xml_node& point) {
    GpsRecord record;
    record.name = QString::fromUtf8(point.child_value("name"));
    record.position = CGeoPoint::FromDegrees(point.attribute("lon").as_double(),
                                             point.attribute("lat").as_double());
    if (const pugi::xml_node ele = point.child("ele"))
        record.elevationMetres = ele.text().as_double();
    record.time = ReadTime(point.child_value("time"));
    return record;
}

GpsData ParseWithTree(const Path& file) {
    pugi::xml_document document;
    Require(static_cast<bool>(document.load_file(file.c_str())), "pugixml failed");
    GpsData data;
    const pugi::xml_node gpx = document.child("gpx");
    for (const pugi::xml_node point : gpx.children("wpt"))
        data.waypoints.push_back(ReadPoint(point));
    for (const pugi::xml_node track : gpx.children("trk")) {
        GpsTrackRecord& record = data.tracks.emplace_back();
        record.name = QString::fromUtf8(track.child_value("name"));
        for (const pugi::xml_node segment : track.children("trkseg")) {
            auto& points = record.segments.emplace_back();
            for (const pugi::xml_node point : segment.children("trkpt"))
                points.push_back(ReadPoint(point));
        }
    }
    return data;
}

double TimeTreeParse(const Path& file, const FileShape& shape) {
    GpsData data;
    const double seconds = Seconds([&] { data = ParseWithTree(file); });
    Require(data.waypoints.size() == static_cast<size_t>(shape.waypoints) &&
                data.tracks.size() == static_cast<size_t>(shape.tracks),
            "the tree parse is incomplete");
    return seconds;
}

// The objects without a document.

double TimeBareObjects(const GpsData& data) {
    std::vector<std::unique_ptr<CKestWaypoint>> waypoints;
    std::vector<std::unique_ptr<CKestRoute>> routes;
    const double seconds = Seconds([&] {
        CKestRouteStyle* style = GetStyleTable().GetDefaultRouteStyle();
        for (const GpsRecord& record : data.waypoints) {
            waypoints.push_back(std::make_unique<CKestWaypoint>(
                record.name, record.position, *record.elevationMetres * kFeetPerMeter, record.time,
                record.comment));
        }
        for (const GpsTrackRecord& track : data.tracks) {
            for (const auto& segment : track.segments) {
                auto& route = routes.emplace_back(
                    std::make_unique<CKestRoute>(segment.front().position, style, 1, 1));
                for (size_t i = 1; i < segment.size(); ++i)
                    route->AddPoint(segment[i].position, 1, 1);
                route->CalcLength();
                // A track's start is marked by a waypoint.
                waypoints.push_back(std::make_unique<CKestWaypoint>(
                    track.name, segment.front().position, 0, segment.front().time));
            }
        }
    });
    Keep(waypoints);
    Keep(routes);
    return seconds;
}

// The first paint by the fastest means.

/// One label as the map shows it: blue text with a white halo, from one shaped run.
QImage RenderLabel(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    constexpr int kMargin = 3;
    const QList<QGlyphRun> runs = line.glyphRuns();
    QImage picture(static_cast<int>(std::ceil(line.naturalTextWidth())) + 2 * kMargin,
                   static_cast<int>(std::ceil(line.height())) + 2 * kMargin,
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QPointF origin(kMargin, kMargin);
    for (const QGlyphRun& run : runs) {
        painter.setPen(Qt::white);
        for (const QPointF halo : {QPointF(1, 1), QPointF(-1, 1), QPointF(-1, -1), QPointF(1, -1)})
            painter.drawGlyphRun(origin + halo, run);
        painter.setPen(Qt::blue);
        painter.drawGlyphRun(origin, run);
    }
    return picture;
}

/// The labels of the waypoints in view, rendered on all cores and composed with the tracks and
/// the waypoints' marks into a picture as large as the window.
double TimeLabelFloor(CKestView& map, const CKestDoc& document) {
    struct Label {
        QString text;
        QPoint place;
        QImage picture;
    };
    std::vector<Label> labels;
    for (const CKestWaypoint* waypoint : document.m_rootGroup.m_lstWaypoints) {
        if (!waypoint->m_bOnScreen) continue;
        const PixelPoint place = map.GeoToClient(waypoint->GetPosition());
        labels.push_back({waypoint->GetLabelText(false, false), {place.x(), place.y()}, {}});
    }
    Require(labels.size() > 1000, "too few labels are in view");
    std::vector<QPolygon> tracks;
    for (const CKestRoute* route : document.m_rootGroup.m_lstRoutes) {
        QPolygon& line = tracks.emplace_back();
        for (const CGeoPoint point : route->GetPoints()) {
            const PixelPoint pixel = map.GeoToClient(point);
            line << QPoint(pixel.x(), pixel.y());
        }
    }
    QFont font("Times New Roman");
    font.setPixelSize(12);
    font.setBold(true);
    QImage window(map.size(), QImage::Format_ARGB32_Premultiplied);

    return Seconds([&] {
        std::atomic<size_t> next = 0;
        {
            std::vector<std::jthread> painters(std::thread::hardware_concurrency());
            for (std::jthread& painter : painters) {
                painter = std::jthread([&] {
                    for (size_t i = next++; i < labels.size(); i = next++)
                        labels[i].picture = RenderLabel(labels[i].text, font);
                });
            }
        }
        window.fill(Qt::white);
        QPainter painter(&window);
        painter.setPen(QPen(Qt::red, 2));
        for (const QPolygon& line : tracks) painter.drawPolyline(line);
        painter.setPen(Qt::white);
        painter.setBrush(Qt::blue);
        for (const Label& label : labels) {
            painter.drawRect(QRect(label.place - QPoint(4, 4), QSize(9, 9)));
            painter.drawImage(label.place + QPoint(4, -14), label.picture);
        }
        painter.end();
        Keep(window);
    });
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

/// What the program holds after Delete Contents of the document that `file` made, against what it
/// held before that import.
bool MeasureDeletedMemory(CKestDoc& document, double megabytesBefore) {
    document.DeleteContents();
    Paint();
    // What Delete Contents gives back, against the program before the import: the caches of fonts
    // and tiles that the import's paint filled may stay.
    constexpr double kKeptShare = 1.05;
    return Report("delete-memory", ResidentMegabytes(), megabytesBefore, kKeptShare, "MB");
}

bool MeasureSteps(CKestDoc& document, const Path& file) {
    const double emptyMegabytes = ResidentMegabytes();
    // First, so that the labels find no memory that earlier ones freed.
    const double labelMegabytes = LabelMegabytes(document, file, kLargeFile);
    const bool deletedOk = MeasureDeletedMemory(document, emptyMegabytes);
    std::vector<ImportSteps> runs(kDefaultRuns);
    std::ranges::generate(runs, [&] { return TimeImportSteps(document, file, kLargeFile); });
    const auto median = [&](double ImportSteps::*step) {
        std::vector<double> samples;
        for (const ImportSteps& run : runs) samples.push_back(run.*step);
        return MedianOf(std::move(samples));
    };

    const GpsData data = ParseWithTree(file);
    const bool parseOk = Report("gpx-parse", median(&ImportSteps::parse),
                                Median([&] { return TimeTreeParse(file, kLargeFile); }), 2);
    const bool objectsOk = Report("gpx-objects", median(&ImportSteps::objects),
                                  Median([&] { return TimeBareObjects(data); }), 2);
    CKestView& map = *GetMainFrame()->GetMapView();
    const bool paintOk = Report("gpx-paint", median(&ImportSteps::paint),
                                Median([&] { return TimeLabelFloor(map, document); }), 2);
    // The most that the labels of 10,000 waypoints may hold.
    constexpr double kLabelBudgetMb = 20;
    const bool memoryOk = Report("gpx-paint-memory", labelMegabytes, kLabelBudgetMb, 1, "MB");
    return parseOk && objectsOk && paintOk && memoryOk && deletedOk;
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
    GetMainFrame()->GetMapView()->GoTo(center, kLevel);

    // The large file first, so that its first paint finds no memory that earlier imports freed.
    const bool stepsOk = MeasureSteps(app.GetDocument(), data / "large.gpx");
    return MeasureProgress(app.GetDocument(), data / "small.gpx") && stepsOk;
}

}  // namespace
}  // namespace kest::bench

int main(int argc, char** argv) {
    return kest::bench::RunWholeProgram(argc, argv, kest::bench::Measure);
}
