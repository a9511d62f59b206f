// A full redraw with 5,000 street segments in view, against one without streets.

#include <QGuiApplication>

#include "harness/benchmark.h"
#include "mapdata/download_folder.h"
#include "platform/services/qt_text.h"
#include "sampledata/street_writer.h"
#include "support/document/document_fixture.h"
#include "support/sample_data/sample_data_folder.h"
#include "support/views/fake_hosts.h"
#include "views/canvas/map_canvas.h"

namespace kest {
namespace {

// Times a map redraw with streets off, then generates a street file for the area that was on
// screen and times the same redraw with streets on. The order matters: the visible area is read
// from the canvas after the first series of redraws has positioned it, and the file is built from
// that area. The two medians go to the report, whose result becomes the exit code.
constexpr int kStreets = 500;
constexpr int kSegmentsPerStreet = 10;
constexpr PixelSize kScreen(1920, 1080);

/// Zigzag streets all over `area`: a tenth of them major, a tenth dotted, and a fifth labelled.
Bytes MakeStreets(const CGeoRect& sheet, const CGeoRect& area) {
    sample::StreetTileWriter tile(sheet);
    for (int i = 0; i < kStreets; ++i) {
        std::vector<CGeoPoint> points;
        // One point more than segments, so each street ends at the x where its right neighbour
        // begins.
        for (int j = 0; j <= kSegmentsPerStreet; ++j) {
            // Streets fill 10 columns and 50 rows: street 23 runs from 30 to 40 hundredths of the
            // width and zigzags between 4 and 5 hundredths of the height. The multiplication has
            // to come first, since the bracketed int divided by 100 alone would nearly always be
            // 0.
            points.emplace_back(area.left + area.Width() * (i % 10 * kSegmentsPerStreet + j) / 100,
                                area.top + area.Height() * (i / 10 * 2 + j % 2) / 100);
        }
        const std::string name = "Street " + std::to_string(i);
        tile.AddLine(1, i % 10 == 0 ? 20 : i % 10 == 1 ? 55 : 41, name, points);
        if (i % 5 == 0) tile.AddLabel(1, name, points.front(), i % 90);
    }
    return tile.Build();
}

bool MeasureStreets() {
    test::WindowlessDocument world;
    create_directory_symlink(test::PristineSampleData() / "USMAPS", world.folder / "USMAPS");
    world.prefs.Sheetmart.DownloadPath = FromPath(world.folder / "My Maps/");
    world.app.catalogs.ReadPrefs(&world.prefs);
    world.app.catalogs.LoadCatalogs();

    const CGeoRect sheet = CGeoRect::FromDegrees(-95.5, 37.125, -95.375, 37);
    test::FakeMapEnvironment environment(world.app.catalogs, world.app.regionCode);
    CMapCanvas canvas(environment);
    const auto redraw = [&] {
        // Done on every run, so that no run profits from the map cache of the one before.
        canvas.ClearMapCache();
        canvas.SetScale(MapScale::ForLevel(world.doc, 5, sheet.CenterPoint()));
        canvas.CenterOn(sheet.CenterPoint(), kScreen);
        canvas.UpdateViewArea();
        canvas.DrawPending();
    };

    world.prefs.ShowStreets = 0;
    const double without = bench::MedianSeconds(redraw, 9);

    const QString file = "N37095A4.KSL";
    const CGeoRect area = canvas.GetVisibleArea();
    world.folder.Write(ToPath(MakeMyMapsFolder("My Maps/", sheet.CenterPoint(), file) + file),
                       MakeStreets(sheet, area));
    world.prefs.ShowStreets = 1;
    const double with = bench::MedianSeconds(redraw, 9);
    // Street 0 starts exactly at the area's top left corner, so its name must be found there.
    // Without this check, a redraw that skipped the streets would pass as a fast one.
    bench::Require(
        canvas.GetStreets() && canvas.GetStreets()->GetStreetNameAt(area.TopLeft()) == "Street 0",
        "the streets were not drawn");
    return bench::Report("streets", with, without, 3);
}

}  // namespace
}  // namespace kest

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this must be
    // set before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    return kest::MeasureStreets() ? 0 : 1;
}
