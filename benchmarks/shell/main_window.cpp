// The whole program on a display: starting, redrawing and panning a full-HD window at level 5 with
// shaded relief, the memory that this takes, and building a profile. A redraw is measured against
// the same tiles decoded on all cores and drawn.

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <atomic>
#include <fstream>
#include <thread>

#include "document/objects/kest_route.h"
#include "document/styles/kest_style_table.h"
#include "harness/benchmark.h"
#include "platform/base/process.h"
#include "platform/base/program_names.h"
#include "platform/services/qt_text.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "shell/profiles/profile_feature.h"
#include "support/build_tree.h"
#include "support/private_home.h"
#include "support/sample_data/sample_data_folder.h"
#include "support/virtual_display.h"

namespace kest::bench {
namespace {

constexpr QSize kWindowSize(1920, 1080);
constexpr int kPanPixels = 50;
constexpr int kStepsPerSide = 25;
constexpr int kStepsPerLap = 4 * kStepsPerSide;
constexpr int kRuns = 9;
constexpr double kMemoryBudgetMb = 250;

// Starting.

QColor MiddleOfScreen() {
    QScreen& screen = *QGuiApplication::primaryScreen();
    const QPoint middle = screen.geometry().center();
    return screen.grabWindow(0, middle.x(), middle.y(), 1, 1).toImage().pixelColor(0, 0);
}

void WaitUntil(const std::function<bool()>& condition) {
    constexpr int kLimit = 60'000;
    for (int waited = 0; !condition(); ++waited) {
        Require(waited < kLimit, "the screen did not change");
        SleepFor(Milliseconds(1));
    }
}

/// From the start of `program` until the middle of the screen looks `ready`.
double TimeToStart(const Path& program, const std::function<bool(QColor)>& ready) {
    ChildProcess child;
    const double seconds = Seconds([&] {
        Require(child.Start(program), "the program did not start");
        WaitUntil([&] { return ready(MiddleOfScreen()); });
    });
    child.Kill();
    WaitUntil([] { return MiddleOfScreen() == Qt::black; });
    return seconds;
}

bool MeasureStartup() {
    // Until the map is there, everything in the window is some grey.
    const auto showsMap = [](QColor color) { return color.saturation() > 0; };
    const auto showsWindow = [](QColor color) { return color != Qt::black; };
    const double ours = Median(
        [&] { return TimeToStart(test::DeliverablesDir() / kMainProgram, showsMap); }, kRuns);
    const double empty =
        Median([&] { return TimeToStart(test::TestToolsDir() / "kest_empty_window", showsWindow); },
               kRuns);
    return Report("startup", ours, empty, 3);
}

// Drawing.

void Redraw(CKestView& map) {
    map.ReloadMap();
    map.RedrawNow();
}

/// Once round a square, so that it ends where it began.
void PanOneLap(CKestView& map) {
    for (const QPoint direction : {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)}) {
        for (int step = 0; step < kStepsPerSide; ++step) {
            map.GoTo(map.ClientToGeo(QPoint(map.width() / 2, map.height() / 2) +
                                     direction * kPanPixels));
            map.RedrawNow();
            QApplication::processEvents();
        }
    }
}

struct Tile {
    Bytes encoded;
    QRectF target;
};

std::vector<Tile> CollectVisibleTiles(CKestView& map) {
    std::vector<Tile> tiles;
    for (CViewQuad& quad : map.GetCanvas().GetQuads()) {
        if (quad.IsAlternate() || quad.Open() != QuadOpenResult::kOpened) continue;
        const QuadLayer& layer = quad.GetReader()->GetMapLayer();
        const QRectF area = quad.GetRect().ToQRect();
        const QSizeF size(area.width() / layer.columns, area.height() / layer.rows);
        for (int row = 0; row < layer.rows; ++row) {
            for (int column = 0; column < layer.columns; ++column) {
                const QRectF target(
                    area.topLeft() + QPointF(column * size.width(), row * size.height()), size);
                if (target.intersects(map.rect()))
                    tiles.push_back({quad.GetReader()->ReadMapTile(column, row), target});
            }
        }
    }
    Require(!tiles.empty(), "no tiles are in view");
    return tiles;
}

/// Decodes the tiles on all cores, then draws them.
void DrawPlainly(const std::vector<Tile>& tiles, QImage& canvas) {
    std::vector<QImage> images(tiles.size());
    std::atomic<size_t> next = 0;
    {
        std::vector<std::jthread> decoders(std::thread::hardware_concurrency());
        for (std::jthread& decoder : decoders) {
            decoder = std::jthread([&] {
                for (size_t i = next++; i < tiles.size(); i = next++) {
                    const Bytes& encoded = tiles[i].encoded;
                    images[i] = QImage::fromData(encoded.data(), static_cast<int>(encoded.size()));
                }
            });
        }
    }
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t i = 0; i < tiles.size(); ++i) {
        Require(!images[i].isNull(), "a tile did not decode");
        painter.drawImage(tiles[i].target, images[i]);
    }
}

bool MeasureDrawing(CKestView& map) {
    const double redraw = MedianSeconds([&] { Redraw(map); }, kRuns);
    const std::vector<Tile> tiles = CollectVisibleTiles(map);
    QImage canvas(map.size(), QImage::Format_RGB32);
    const double plain = MedianSeconds([&] { DrawPlainly(tiles, canvas); }, kRuns);
    const double step = MedianSeconds([&] { PanOneLap(map); }) / kStepsPerLap;

    const bool redrawOk = Report("redraw", redraw, plain, 2);
    return Report("pan", step, redraw, 0.25) && redrawOk;
}

/// Twelve miles from corner to corner of the detailed maps, none of it drawn beforehand.
bool MeasureProfile(CMainFrame& frame) {
    CKestView& map = *frame.GetMapView();
    CProfileFeature& profiles = *frame.FindFeature<CProfileFeature>();
    CKestRoute route(CGeoPoint::FromDegrees(-95.577, 36.938),
                     GetStyleTable().GetDefaultRouteStyle(), 1, 1);
    route.AddPoint(CGeoPoint::FromDegrees(-95.423, 37.062), 1, 1);

    const double redraw = MedianSeconds([&] { Redraw(map); }, kRuns);
    const double profile = Median([&] {
        Redraw(map);
        return Seconds([&] { profiles.BuildProfile(route); });
    });
    Require(profiles.GetProfileView().GetData().lengthMiles >= 12, "no profile was built");
    return Report("profile", profile, redraw, 20);
}

// Memory.

/// A line of the kernel's account of this process, such as "VmRSS:".
double Megabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != field) {
    }
    double kilobytes = 0;
    Require(static_cast<bool>(status >> kilobytes), "the memory in use is unknown");
    return kilobytes / 1024;
}

bool MeasureMemory(CKestView& map) {
    constexpr int kMoves = 1000;
    const double before = Megabytes("VmRSS:");
    for (int moves = 0; moves < kMoves; moves += kStepsPerLap) PanOneLap(map);
    const bool peakOk = Report("memory", Megabytes("VmHWM:"), kMemoryBudgetMb, 1, "MB");
    return Report("memory-growth", Megabytes("VmRSS:"), before, 1.05, "MB") && peakOk;
}

bool MeasureRunningProgram() {
    CKestApp app;
    Require(app.InitInstance(), "the program did not start");
    CMainFrame& frame = *GetMainFrame();
    frame.showNormal();
    frame.resize(kWindowSize);
    CKestView& map = *frame.GetMapView();
    WaitUntil([&] {
        QApplication::processEvents();
        return map.GetLevel() == 1 && frame.size() == kWindowSize;
    });
    map.GoTo(CGeoPoint::FromDegrees(-95.5, 37), 5);
    Redraw(map);
    Require(map.GetElevation(map.GetCanvas().GetVisibleCenter()) != kNoElevation,
            "no map was drawn");

    const bool drawingOk = MeasureDrawing(map);
    const bool memoryOk = MeasureMemory(map);
    return MeasureProfile(frame) && memoryOk && drawingOk;
}

/// As after a first run: no start screen, and the graphics have been probed.
void PrepareData(const test::SampleDataFolder& data) {
    data.Write("KEST_OpenRenderprobe.ksp");
    CKestPrefs prefs(FromPath(data / ""), FromPath(data / ""));
    prefs.ShowSplash = 0;
    Require(prefs.Save(), "the preferences were not saved");
}

}  // namespace
}  // namespace kest::bench

int main(int argc, char** argv) {
    using namespace kest;

    const test::PrivateHome home;
    const test::VirtualDisplay display;
    const test::SampleDataFolder data;
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QApplication application(argc, argv);
    bench::PrepareData(data);

    const bool startupOk = bench::MeasureStartup();
    return bench::MeasureRunningProgram() && startupOk ? 0 : 1;
}
