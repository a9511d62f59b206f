// The whole program on a display: starting, redrawing and panning a full-HD window at level 5 with
// shaded relief, the memory that this takes, and building a profile. A redraw is measured against
// the same tiles decoded on all cores and drawn; a pan step against copying a frame of the window
// to the screen; a profile against the same samples read by a plain loop from the quads'
// elevation tiles.

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <atomic>
#include <fstream>
#include <map>
#include <thread>
#include <tuple>

#include "document/kest_doc.h"
#include "document/objects/kest_route.h"
#include "document/styles/kest_style_table.h"
#include "geo/distance.h"
#include "harness/benchmark.h"
#include "imaging/raster_image.h"
#include "mapdata/elevation_tile.h"
#include "mapdata/quad_reader.h"
#include "platform/base/process.h"
#include "platform/base/program_names.h"
#include "platform/services/qt_text.h"
#include "shell/app/kest_app.h"
#include "shell/frame/frame_panes.h"
#include "shell/frame/main_frame.h"
#include "shell/profiles/profile_feature.h"
#include "support/build_tree.h"
#include "support/private_home.h"
#include "support/sample_data/sample_data_folder.h"
#include "support/virtual_display.h"
#include "views/overview_view.h"

namespace kest::bench {
namespace {

constexpr QSize kWindowSize(1920, 1080);
constexpr int kPanPixels = 50;
constexpr int kStepsPerSide = 25;
constexpr int kStepsPerLap = 4 * kStepsPerSide;
constexpr int kRuns = 9;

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

/// Calls `visit` with the reader, column and row of each cell of `layer` (a quad's layer, chosen by
/// `layerOf`) that meets the pane of `view`, in the quads of the view's own level.
void ForEachCellInView(CMapView& view,
                       const std::function<const QuadLayer&(const CQuadReader&)>& layerOf,
                       const std::function<void(const CQuadReader&, int, int, QRectF)>& visit) {
    for (CViewQuad& quad : view.GetCanvas().GetQuads()) {
        if (quad.IsAlternate() || quad.Open() != QuadOpenResult::kOpened) continue;
        const QuadLayer& layer = layerOf(*quad.GetReader());
        const QRectF area = quad.GetRect().ToQRect();
        const QSizeF size(area.width() / layer.columns, area.height() / layer.rows);
        for (int row = 0; row < layer.rows; ++row) {
            for (int column = 0; column < layer.columns; ++column) {
                const QRectF target(
                    area.topLeft() + QPointF(column * size.width(), row * size.height()), size);
                if (target.intersects(view.rect())) visit(*quad.GetReader(), column, row, target);
            }
        }
    }
}

std::vector<Tile> CollectVisibleTiles(CMapView& map) {
    std::vector<Tile> tiles;
    ForEachCellInView(map, &CQuadReader::GetMapLayer,
                      [&](const CQuadReader& reader, int column, int row, QRectF target) {
                          tiles.push_back({reader.ReadMapTile(column, row), target});
                      });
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

/// A window that shows a frame of the map, moved as a pan moves it: what a pan step costs at
/// least. Its picture reaches as far as a lap goes, so that every step copies a whole window of
/// it, as a pan step shows a whole window of map.
class FrameCopy final : public QWidget {
public:
    explicit FrameCopy(const QImage& frame) : m_picture(PictureAround(frame)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(frame.deviceIndependentSize().toSize());
    }
    void MoveBy(QPoint step) { m_offset += step; }

private:
    /// The frame again and again, far enough for the lap of a pan.
    static QImage PictureAround(const QImage& frame) {
        const QSize travel(kStepsPerSide * kPanPixels, kStepsPerSide * kPanPixels);
        QImage picture(frame.size() + travel * frame.devicePixelRatio(), frame.format());
        picture.setDevicePixelRatio(frame.devicePixelRatio());
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QBrush(frame));
        return picture;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(-m_offset, m_picture);
    }

    QImage m_picture;
    QPoint m_offset;
};

double CopyOneLap(FrameCopy& copy) {
    return Seconds([&] {
        for (const QPoint direction : {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)}) {
            for (int step = 0; step < kStepsPerSide; ++step) {
                copy.MoveBy(direction * kPanPixels);
                copy.repaint();
                QApplication::processEvents();
            }
        }
    });
}

bool MeasureDrawing(CKestView& map) {
    const double redraw = MedianSeconds([&] { Redraw(map); }, kRuns);
    const std::vector<Tile> tiles = CollectVisibleTiles(map);
    QImage canvas(map.size(), QImage::Format_RGB32);
    const double plain = MedianSeconds([&] { DrawPlainly(tiles, canvas); }, kRuns);
    const double step = MedianSeconds([&] { PanOneLap(map); }) / kStepsPerLap;

    FrameCopy copy(map.grab().toImage().convertToFormat(QImage::Format_RGB32));
    copy.move(map.mapToGlobal(QPoint()));
    copy.show();
    WaitUntil([&] {
        QApplication::processEvents();
        return copy.isVisible() && copy.size() == map.size();
    });
    CopyOneLap(copy);
    const double copyStep = Median([&] { return CopyOneLap(copy); }) / kStepsPerLap;
    copy.hide();

    const bool redrawOk = Report("redraw", redraw, plain, 2);
    return Report("pan", step, copyStep, 3) && redrawOk;
}

/// The elevations of the detailed maps, read tile by tile as a plain program would.
class PlainElevations {
public:
    explicit PlainElevations(const Path& folder) {
        for (const char* name : kDetailedQuads) {
            Require(m_quads.emplace_back().Open(FromPath(folder / name)), "a quad did not open");
        }
    }

    int FeetAt(CGeoPoint point) {
        for (size_t quad = 0; quad < m_quads.size(); ++quad) {
            const CGeoRect& area = m_quads[quad].GetBounds();
            if (!area.ContainsPoint(point)) continue;
            const QuadLayer& grid = m_quads[quad].GetElevationLayer();
            const int column = FloorDiv(point.DeltaX(area.TopLeft()) * grid.columns, area.Width());
            const int row = FloorDiv(point.DeltaY(area.TopLeft()) * grid.rows, area.Height());
            auto [tile, added] = m_tiles.try_emplace({quad, column, row});
            if (added) {
                tile->second.bounds = CellBounds(area, grid, column, row);
                tile->second.Load(m_quads[quad], column, row, false);
            }
            return tile->second.GetElevationAt(point);
        }
        return kNoElevation;
    }

private:
    static constexpr const char* kDetailedQuads[] = {
        "USMAPS/SAMPLE/N36095H4.ksq", "USMAPS/SAMPLE/N36095H5.ksq", "USMAPS/SAMPLE/N37095A4.ksq",
        "USMAPS/SAMPLE/N37095A5.ksq"};

    static CGeoRect CellBounds(const CGeoRect& area, const QuadLayer& grid, int column, int row) {
        const auto corner = [&](int64_t x, int64_t y) {
            return CGeoPoint(
                area.left + RoundToLong(static_cast<double>(area.Width() * x) / grid.columns),
                area.top + RoundToLong(static_cast<double>(area.Height() * y) / grid.rows));
        };
        return {corner(column, row), corner(column + 1, row + 1)};
    }

    std::vector<CQuadReader> m_quads;
    std::map<std::tuple<size_t, int, int>, CElevationTile> m_tiles;
};

/// The samples of a straight line, each 1 / `pointsPerMile` miles on, and its end.
std::vector<ProfileSample> SamplePlainly(CGeoPoint from, CGeoPoint to, int pointsPerMile,
                                         PlainElevations& elevations) {
    const double miles = double{1} * GetDistanceFeet(from, to) / kFeetPerMile;
    std::vector<ProfileSample> samples;
    double terrainMiles = 0;
    const auto add = [&](CGeoPoint point, double stepMiles) {
        const int feet = elevations.FeetAt(point);
        if (!samples.empty())
            terrainMiles +=
                std::hypot(double{1} * (feet - samples.back().feet) / kFeetPerMile, stepMiles);
        samples.push_back({point, feet, static_cast<int>(terrainMiles * 10000)});
    };
    add(from, 0);
    for (int number = 1; number <= miles * pointsPerMile; ++number) {
        const double rest = miles - double{1} * number / pointsPerMile;
        add(CGeoPoint(to.x + RoundToLong(from.DeltaX(to) * rest / miles),
                      to.y + RoundToLong(from.DeltaY(to) * rest / miles)),
            1.0 / pointsPerMile);
    }
    add(to, miles - double{1} * (static_cast<int>(samples.size()) - 1) / pointsPerMile);
    return samples;
}

/// Twelve miles from corner to corner of the detailed maps, none of it drawn beforehand.
bool MeasureProfile(CMainFrame& frame, const Path& dataFolder) {
    CKestView& map = *frame.GetMapView();
    CProfileFeature& profiles = *frame.FindFeature<CProfileFeature>();
    const CGeoPoint from = CGeoPoint::FromDegrees(-95.577, 36.938);
    const CGeoPoint to = CGeoPoint::FromDegrees(-95.423, 37.062);
    CKestRoute route(from, GetStyleTable().GetDefaultRouteStyle(), 1, 1);
    route.AddPoint(to, 1, 1);

    const double profile = Median([&] {
        Redraw(map);
        return Seconds([&] { profiles.BuildProfile(route); });
    });
    const ProfileData& ours = profiles.GetProfileView().GetData();
    Require(ours.lengthMiles >= 12, "no profile was built");

    std::vector<ProfileSample> plain;
    const double loop = Median([&] {
        PlainElevations elevations(dataFolder);
        return Seconds([&] { plain = SamplePlainly(from, to, ours.pointsPerMile, elevations); });
    });
    // The map places a quad's tiles on whole pixels of the view, which moves its posts by a few
    // feet; the loop takes them from the quad's bounds.
    constexpr int kPixelPlacementFeet = 2;
    Require(std::ranges::equal(plain, ours.samples,
                               [](const ProfileSample& one, const ProfileSample& other) {
                                   return one.point == other.point &&
                                          std::abs(one.feet - other.feet) <= kPixelPlacementFeet;
                               }),
            "the plain loop found other elevations");
    return Report("profile", profile, loop, 20);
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

/// What an empty Qt window as large as the screen holds once it shows. For an empty screen.
double EmptyWindowMegabytes() {
    ChildProcess child;
    Require(child.Start(test::TestToolsDir() / "kest_empty_window"), "the window did not start");
    WaitUntil([&] { return MiddleOfScreen() != Qt::black; });
    std::ifstream status("/proc/" + std::to_string(child.Id()) + "/status");
    std::string word;
    while (status >> word && word != "VmRSS:") {
    }
    double kilobytes = 0;
    Require(static_cast<bool>(status >> kilobytes), "the window's memory is unknown");
    child.Kill();
    WaitUntil([] { return MiddleOfScreen() == Qt::black; });
    return kilobytes / 1024;
}

double ImageMegabytes(const RasterImage& image) {
    return double{1} * image.Width() * image.Height() * image.BytesPerPixel() / (1024 * 1024);
}

/// What the screen shows of maps, decoded: every map tile that meets one of the three map panes,
/// and the elevations and relief of the main map's cells that meet its pane. Nothing that the
/// program keeps beyond its panes counts.
double ScreenTileMegabytes(CMainFrame& frame) {
    double megabytes = 0;
    for (CMapView* view :
         std::initializer_list<CMapView*>{frame.GetMapView(), frame.Panes().GetOverviewView(),
                                          frame.Panes().GetSecondOverviewView()}) {
        for (const Tile& tile : CollectVisibleTiles(*view)) {
            const QImage image =
                QImage::fromData(tile.encoded.data(), static_cast<int>(tile.encoded.size()));
            megabytes += static_cast<double>(image.sizeInBytes()) / (1024 * 1024);
        }
    }
    ForEachCellInView(*frame.GetMapView(), &CQuadReader::GetElevationLayer,
                      [&](const CQuadReader& reader, int column, int row, QRectF) {
                          CElevationTile tile;
                          tile.Load(reader, column, row, true);
                          megabytes += ImageMegabytes(tile.highBytes) +
                                       ImageMegabytes(tile.lowBytes) + ImageMegabytes(tile.relief);
                      });
    return megabytes;
}

/// Against an empty window with the decoded tiles that the screen shows, as a plain viewer that
/// kept them would hold. The document is empty and no label is drawn.
bool MeasureMemory(CMainFrame& frame, double emptyWindowMegabytes) {
    CKestView& map = *frame.GetMapView();
    constexpr int kMoves = 1000;
    constexpr double kShownShare = 1.5;
    // Warm, as after some use, and before the drawing's references decode tiles of their own.
    for (int run = 0; run < kRuns; ++run) Redraw(map);
    PanOneLap(map);
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = Megabytes("VmRSS:");
    for (int moves = 0; moves < kMoves; moves += kStepsPerLap) PanOneLap(map);
    const double shown = emptyWindowMegabytes + ScreenTileMegabytes(frame);
    const bool peakOk = Report("memory", Megabytes("VmHWM:"), shown, kShownShare, "MB");
    return Report("memory-growth", Megabytes("VmRSS:"), before, 1.05, "MB") && peakOk;
}

bool MeasureRunningProgram(const Path& dataFolder, double emptyWindowMegabytes) {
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

    const bool memoryOk = MeasureMemory(frame, emptyWindowMegabytes);
    const bool drawingOk = MeasureDrawing(map);
    return MeasureProfile(frame, dataFolder) && memoryOk && drawingOk;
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
    const double emptyWindow = bench::EmptyWindowMegabytes();
    return bench::MeasureRunningProgram(data.Root(), emptyWindow) && startupOk ? 0 : 1;
}
