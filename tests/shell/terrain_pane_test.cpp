/*
 * Exercises the 3D terrain view inside the running application, on a fake display. In the first
 * group the renderer record on disk decides whether the view probes, asks, falls back to software
 * or opens, and the tests read the record back to see how far an attempt got. The second group
 * starts from a proven record, works the pane's sliders and buttons, and compares headings,
 * camera, map and pixels. Tick makes time pass by calling the view's timer handler.
 */
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QSlider>
#include <QTest>
#include <QToolBar>

#include "document/document_dialogs.h"
#include "document/objects/kest_route.h"
#include "document/styles/kest_style_table.h"
#include "platform/base/paths.h"
#include "platform/base/program_names.h"
#include "platform/ui/controls.h"
#include "sampledata/world/terrain.h"
#include "shell/printing/print_feature.h"
#include "shell/terrain/terrain_feature.h"
#include "support/application/application_fixture.h"
#include "support/build_tree.h"
#include "support/gl/fake_display.h"
#include "support/qt_printers.h"
#include "support/settable_clock.h"
#include "support/ui/grabbed_pixels.h"
#include "views/editing_hosts.h"

namespace kest {
namespace {

using enum CKest3dView::ControlId;

constexpr char kProbe[] = "KEST_Renderprobe";

class TerrainTest : public test::ApplicationTest {
protected:
    /// As Renderprobe would write it for the display.
    GLConfig Record(GLStatus status, RendererType renderer = RendererType::kHardware) const {
        // The formats are read from the display during the call, so a test must change the display
        // before it calls Record.
        GLConfig config{
            .driverVersion = "Unknown", .formats = FindPixelFormats(display), .status = status};
        if (!config.formats.software.Exists()) config.formats.software.number = -1;
        config.Choose(renderer);
        return config;
    }

    void StartWith(const GLConfig& config) {
        ASSERT_TRUE(WriteOpenRenderprobe(GLConfigPath(), config));
        // This script leaves a marker and writes no record. A test can thus see whether the probe
        // ran, and a probe brings no result unless the test replaces the script after StartWith.
        data.WriteScript(kProbe, "touch \"$KEST_DATA_DIR/probed\"");
        ASSERT_TRUE(Start());
        GoTo(-95.5, 37, 5);
    }

    /// Runs no events afterwards, so the test alone makes the animation tick.
    static bool Toggle3D() {
        Frame().Commands().Execute(kId3DView);
        // The state after the command: false means that opening was refused or that an open view
        // was closed.
        return IsChecked(kId3DView);
    }

    static CTerrainFeature& Feature() { return *Frame().FindFeature<CTerrainFeature>(); }
    static CKest3dView& View() { return Feature().Get3DView(); }
    static QImage DrawFrame() { return FindControl(View(), kIdPicture)->grab().toImage(); }
    static GLConfig Stored() { return ReadOpenRenderprobe(GLConfigPath()).value(); }

    test::SettableClock clock;
    // Belongs to the fixture, so its settings outlast a Quit and a second StartWith.
    test::FakeDisplay display;
};

using GraphicsChecksTest = TerrainTest;

TEST_F(GraphicsChecksTest, AnUnknownDriverIsProbedAndSixFramesProveIt) {
    GLConfig other = Record(GLStatus::kKestWorking);
    // Differs from the "Unknown" that Record writes for this display, so even a kKestWorking
    // status does not spare the probe.
    other.driverVersion = "1.2";
    StartWith(other);
    ASSERT_TRUE(WriteOpenRenderprobe(data / "result", Record(GLStatus::kWorking)));
    data.WriteScript(kProbe, "mv \"$KEST_DATA_DIR/result\" '" + GLConfigPath().string() + "'");
    // The attempt has to be on disk before the context is created, so that a crash in the driver
    // leaves kAttempt behind.
    display.beforeContext = [] { EXPECT_EQ(Stored().status, GLStatus::kAttempt); };
    ASSERT_TRUE(Toggle3D());
    EXPECT_TRUE(FileExists(data / "KEST_Renderprobe_TEST"));

    DrawFrame();
    EXPECT_EQ(Stored().status, GLStatus::kAttempt);
    // One frame is drawn already, so this makes 1 + 5 = 6.
    for (int frame = 1; frame < 6; ++frame) DrawFrame();
    Quit();
    EXPECT_EQ(Stored().status, GLStatus::kKestWorking);

    display.beforeContext = {};
    // StartWith puts the marker script back, so a second probe would show as the file "probed".
    StartWith(Stored());
    EXPECT_TRUE(Toggle3D());
    EXPECT_FALSE(FileExists(data / "probed"));
}

TEST_F(GraphicsChecksTest, RenderprobesOwnRecordOpensThe3DViewWithoutAQuestion) {
    std::filesystem::remove(GLConfigPath());
    // The real program, which counts its runs. The unloaded driver's caches would count as leaks.
    data.WriteScript(kProbe,
                     "echo run >> \"$KEST_DATA_DIR/runs\"\n"
                     "QT_QPA_PLATFORM=xcb LSAN_OPTIONS=detect_leaks=0 exec '" +
                         (test::DeliverablesDir() / kRenderprobeProgram).string() + "'");
    ASSERT_TRUE(Start());
    GoTo(-95.5, 37, 5);
    ASSERT_TRUE(Toggle3D());
    EXPECT_EQ(Stored().status, GLStatus::kAttempt);
    for (int frame = 0; frame < 6; ++frame) DrawFrame();
    EXPECT_EQ(Stored().status, GLStatus::kKestWorking);

    Quit();
    ASSERT_TRUE(Start());
    GoTo(-95.5, 37, 5);
    EXPECT_TRUE(Toggle3D());
    // One run for two openings: the second relied on the stored kKestWorking.
    EXPECT_EQ(test::ReadText(data / "runs"), "run\n");
}

TEST_F(GraphicsChecksTest, AProbeWithoutAResultLeavesTheChoiceToTheUser) {
    StartWith({});
    prompts.Expect("could not find OpenGL 3D information", Answer::No);
    EXPECT_FALSE(Toggle3D());
    // The No is not remembered; the same question comes again at the next try.
    prompts.Expect("could not find OpenGL 3D information", Answer::Yes);
    EXPECT_TRUE(Toggle3D());
}

TEST_F(GraphicsChecksTest, ClosingEarlyIsNoCrash) {
    display.RemoveFormats(true);
    StartWith(Record(GLStatus::kWorking));
    ASSERT_TRUE(Toggle3D());
    // Closed before the test draws a frame. The record must neither stay at kAttempt, which stands
    // for an unfinished try, nor claim kKestWorking, which takes more than one frame.
    Toggle3D();
    EXPECT_EQ(Stored().status, GLStatus::kWorking);
}

TEST_F(GraphicsChecksTest, FailedHardwareIsFollowedBySoftware) {
    display.hardwareFails = true;
    StartWith(Record(GLStatus::kKestWorking));
    prompts.Expect("Can not create a Rendering Context");
    prompts.Expect("Hardware Acceleration fails", Answer::No);
    EXPECT_FALSE(Toggle3D());
    Quit();
    // The failed try stays on record, and the next start goes to software because of it, without a
    // question, although the hardware still fails.
    EXPECT_EQ(Stored().status, GLStatus::kAttempt);

    StartWith(Stored());
    EXPECT_TRUE(Toggle3D());
    Toggle3D();
    EXPECT_EQ(Stored().renderer, RendererType::kSoftware);
    EXPECT_EQ(Stored().status, GLStatus::kWorking);
}

TEST_F(GraphicsChecksTest, ACrashInSoftwareIsFollowedByAWarning) {
    // An unfinished try with software leaves no other renderer to fall back to, so the user is
    // asked.
    StartWith(Record(GLStatus::kAttempt, RendererType::kSoftware));
    prompts.Expect("This might crash KEST!", Answer::No);
    EXPECT_FALSE(Toggle3D());
    EXPECT_EQ(prompts.Messages().back().defaultAnswer, Answer::No);
}

TEST_F(GraphicsChecksTest, WithoutOpenGLThe3DViewIsOffAndTheMapGoesOn) {
    display.formats.clear();
    StartWith({});
    // False before the two tries to open the view, true after them.
    EXPECT_FALSE(Feature().ShowConfigReport());
    prompts.Expect("3D is DISABLED.", Answer::No);
    EXPECT_FALSE(Toggle3D());
    prompts.Expect("currently disabled");
    EXPECT_FALSE(Toggle3D());

    prompts.Expect("<HorizontalPixels>1920<");
    EXPECT_TRUE(Feature().ShowConfigReport());
    EXPECT_TRUE(FileExists(UserStateFolder() / "OpenRenderprobe.xml"));
    GoTo(-95.5, 37, 4);
    EXPECT_FALSE(Map().GetCanvas().IsCacheEmpty());
}

class TerrainPaneTest : public TerrainTest {
protected:
    void SetUp() override { StartWith(Record(GLStatus::kKestWorking)); }

    static CGLCamera& Camera() { return View().GetEngine().GetScene()->GetCamera(); }
    static int Value(int id) { return ControlValue(*FindControl(View(), id)); }
    static QString Heading() { return ControlText(*FindControl(View(), kIdHeading)); }
    static void Press(int id) { FindControl<QAbstractButton>(View(), id)->click(); }

    // Presses, moves and releases through QSlider's own functions, which send the signals of a
    // mouse drag. Several positions in one call form a single drag, and that matters where the
    // tilt comes back within one.
    static void Drag(int id, std::initializer_list<int> positions) {
        QSlider& slider = *FindControl<QSlider>(View(), id);
        slider.setSliderDown(true);
        for (const int position : positions) slider.setSliderPosition(position);
        slider.setSliderDown(false);
    }

    static void Tick(int count) {
        for (int tick = 0; tick < count; ++tick) View().OnTimer();
    }

    /// Eastward from the middle of the map, and then back west by `back` pixels.
    CKestRoute& AddRoute(int pixels, int back = 0) {
        const CGeoPoint start = Map().GetCanvas().GetVisibleCenter();
        // The document's list owns the route, so the reference must not be used after
        // DeleteObject. The colour 0xFF00FF is the one that CountPixels later looks for as
        // qRgb(255, 0, 255).
        CKestRoute& route = *Doc().m_rootGroup.m_lstRoutes.Emplace(
            start, GetStyleTable().AddRouteStyle(kAllLevels, 0xFF00FF, 9, 0), 1, 1);
        const QPoint origin = Map().GeoToClient(start);
        route.AddPoint(Map().ClientToGeo(origin + QPoint(pixels, 0)), 1, 1);
        // Both offsets count from the start: AddRoute(150, 130) runs to pixel 150 and back to
        // pixel 20.
        if (back > 0) route.AddPoint(Map().ClientToGeo(origin + QPoint(pixels - back, 0)), 1, 1);
        Map().RefreshObjects();
        return route;
    }

    // Compares whole QRgb values, so pixels blended with the terrain's colours do not count.
    static int CountPixels(const QImage& picture, QRgb color) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == color;
        }
        return count;
    }
};

TEST_F(TerrainPaneTest, OpensOnTheMiddleOfTheMapAndClosesBackToIt) {
    const CGeoPoint center = Map().GetCanvas().GetVisibleCenter();
    Run(kId3DView);
    EXPECT_EQ(StatusText(), "3D View Ready.");
    EXPECT_EQ(Heading(), "359°TN");
    EXPECT_EQ(std::tuple(Value(kIdTilt), Value(kIdElevation), Value(kIdSpeed)),
              std::tuple(0, 33, 3));
    EXPECT_EQ(Frame().GetCurrentTool(), KestMapTool::kCentering);
    EXPECT_FALSE(Frame().IsOverviewShown());
    EXPECT_EQ(View().GetGroundPosition(), center);

    const TerrainGrid& grid = View().GetEngine().GetScene()->GetGrid();
    EXPECT_EQ(grid.columns, 192);
    // The first sample belongs to the north-west corner and the last to the south-east one;
    // checking both catches a grid that is flipped or shifted.
    EXPECT_NEAR(grid.meters.front(),
                sample::ElevationAt({grid.area.GetWest(), grid.area.GetNorth()}), 15);
    EXPECT_NEAR(grid.meters.back(),
                sample::ElevationAt({grid.area.GetEast(), grid.area.GetSouth()}), 15);

    // Rounded after it is brought into [0, 360).
    View().TurnTo(359.6);
    EXPECT_EQ(Heading(), "360°TN");

    Drag(kIdSpeed, {8});
    Drag(kIdElevation, {5});
    // Moves the map to another place and level, so that its return on closing can be seen.
    GoTo(-95.49, 37.01, 4);
    Run(kId3DView);
    EXPECT_FALSE(View().IsRunning());
    EXPECT_FALSE(App().Has3DArea());
    EXPECT_EQ(Map().GetLevel(), 5);
    EXPECT_EQ(Map().GetCanvas().GetVisibleCenter(), center);
    // Tilt and elevation go back to their opening values, while the speed is kept in the
    // preferences.
    EXPECT_EQ(std::tuple(Value(kIdTilt), Value(kIdElevation), Value(kIdSpeed)),
              std::tuple(0, 33, 8));
    EXPECT_EQ(Prefs().FlySpeed3d, 8);

    // Takes effect at the next opening, where the grid has 96 columns instead of 192.
    Prefs().ModelSize3d = -4;
    Run(kIdExportArea);
    ASSERT_TRUE(Map().GetShownSheet());
    ASSERT_TRUE(Toggle3D());
    EXPECT_FALSE(Map().GetShownSheet());
    EXPECT_EQ(View().GetEngine().GetScene()->GetGrid().columns, 96);
    Frame().Close3DView();
    EXPECT_FALSE(IsChecked(kId3DView));
}

// The print/export area is never shown beside the 3D view, so Print Map, its toolbar button and
// the other outputs did nothing at all while the view was open. They are now greyed.
TEST_F(TerrainPaneTest, TheMapOutputsAreGreyedWhileThe3DViewIsOpen) {
    constexpr int kOutputs[] = {kIdExportArea, kIdExportToPrinter, kIdPrintMap,
                                kIdCopyMap,    kIdExportMapToDisk, kIdExportMapToHandheld};
    const QWidget& printButton =
        *Frame().GetToolBar().widgetForAction(Frame().Commands().Action(kIdExportArea));
    ASSERT_TRUE(IsEnabled(kIdExportMapToHandheld));

    Run(kId3DView);
    for (const int command : kOutputs) EXPECT_FALSE(IsEnabled(command)) << command;
    EXPECT_FALSE(printButton.isEnabled());

    Run(kId3DView);
    for (const int command : kOutputs) EXPECT_TRUE(IsEnabled(command)) << command;
    EXPECT_TRUE(printButton.isEnabled());
    Run(kIdPrintMap);
    EXPECT_TRUE(Map().GetShownSheet());
}

// Where the map has no elevation data the ground lay 6450 feet down, so that the terrain broke off
// in a cliff two kilometres deep, its face a smear of stretched map, and the camera stood in the
// pit.
TEST_F(TerrainPaneTest, GroundWithoutElevationDataLiesAsLowAsTheLowestWithData) {
    // The eastern half of this area has no map.
    GoTo(-95.0, 37, 4);
    ASSERT_TRUE(Toggle3D());
    const std::vector<int16_t>& meters = View().GetEngine().GetScene()->GetGrid().meters;
    const int16_t lowest = std::ranges::min(meters);
    EXPECT_GT(lowest, 100);
    // About half the area has no data, and those cells should all hold the minimum. A third leaves
    // room for where the edge falls.
    EXPECT_GT(std::ranges::count(meters, lowest), std::ssize(meters) / 3);
    test::SaveScreenshot(*View().window(), "3D over an area half without map data");
}

TEST_F(TerrainPaneTest, TheVerticalSlidersFillFromTheBottomLikeGauges) {
    Run(kId3DView);
    for (const auto& [id, position] :
         {std::pair(kIdElevation, 33), {kIdElevation, 10}, {kIdTilt, 0}, {kIdTilt, 12}}) {
        SCOPED_TRACE(position);
        Drag(id, {position});
        QSlider& slider = *FindControl<QSlider>(View(), id);
        // A plain vertical slider counts up from the bottom and fills from there.
        QSlider gauge(Qt::Vertical, slider.parentWidget());
        gauge.setRange(slider.minimum(), slider.maximum());
        // The pane's sliders count from the top, so the plain one gets the mirrored value. With a
        // range of 0 to 40, say, position 10 becomes 30, and both handles sit at the same height.
        gauge.setValue(slider.minimum() + slider.maximum() - position);
        // The same size and parent make the two pictures comparable pixel by pixel.
        gauge.setGeometry(slider.geometry());
        EXPECT_TRUE(gauge.grab().toImage() == slider.grab().toImage());
    }
}

TEST_F(TerrainPaneTest, ANewMapSomewhereElseClosesThePane) {
    struct Chooser : CDocumentDialogs {
        std::optional<CGeoPoint> ChooseRegion() override { return place; }
        const CGeoPoint place = CGeoPoint::FromDegrees(-110, 44);
    } chooser;
    ASSERT_TRUE(Toggle3D());
    Doc().m_bChooseRegion = true;
    ASSERT_TRUE(Doc().OnNewDocument());
    Settle();
    EXPECT_FALSE(IsChecked(kId3DView));
    EXPECT_EQ(Map().GetLevel(), 1);
    EXPECT_TRUE(Map().GetCanvas().GetVisibleArea().ContainsPoint(chooser.place));
}

TEST_F(TerrainPaneTest, RisingTiltsTheCameraDownOntoTheMapAndItsObjects) {
    CKestRoute& route = AddRoute(200);
    ASSERT_TRUE(Toggle3D());
    // Camera heights are checked in 1024ths of the area's height: 16 of them at elevation position
    // 33, and 1248 at position 0, the highest.
    const double texel = View().GetEngine().GetScene()->GetGrid().heightMeters / 1024.0;
    EXPECT_NEAR(Camera().GetHeightAboveGround(), 16 * texel, 1);

    // Within one drag the tilt comes back.
    Drag(kIdElevation, {10, 33});
    EXPECT_EQ(Camera().pitch, 0);
    Drag(kIdElevation, {20, 0});
    EXPECT_NEAR(Camera().GetHeightAboveGround(), 1248 * texel, 1);
    // The tilt slider stands at 16 with this pitch, which is 5 degrees a step.
    EXPECT_EQ(Camera().pitch, -80);
    EXPECT_EQ(Value(kIdTilt), 16);
    EXPECT_GT(CountPixels(DrawFrame(), qRgb(255, 0, 255)), 100);

    Doc().DeleteObject(&route);
    Map().SetMagnification(2);
    Press(kIdReloadMap);
    EXPECT_EQ(CountPixels(DrawFrame(), qRgb(255, 0, 255)), 0);
}

TEST_F(TerrainPaneTest, TheProfilesDotIsOnTheGroundOnlyWhenItWouldPrint) {
    CProfileBuilder::Newest()->BuildProfile(AddRoute(100));
    ASSERT_TRUE(Toggle3D());
    Drag(kIdElevation, {20, 0});
    Press(kIdReloadMap);
    const QImage plain = DrawFrame();
    Press(kIdReloadMap);
    // Reloading alone must not change the picture; otherwise the difference found below would not
    // prove that the print setting brought the dot.
    ASSERT_EQ(DrawFrame(), plain);

    Frame().FindFeature<CPrintFeature>()->GetSheet().Settings().ElevationProfile = true;
    Press(kIdReloadMap);
    EXPECT_NE(DrawFrame(), plain);
}

TEST_F(TerrainPaneTest, TheMapSteersTheCameraAndMarksIt) {
    Run(kId3DView);
    const auto isRed = [](QPoint offset) {
        const QPoint pixel = Map().GeoToClient(View().GetGroundPosition()) + offset;
        return test::ColorShownAt(Map().grab().toImage(), pixel) == QColor(Qt::red);
    };
    const CGeoPoint clicked = Map().ClientToGeo({200, 300});
    Click({200, 300});
    EXPECT_EQ(View().GetGroundPosition(), clicked);
    View().TurnTo(90);
    // Heading east, the mark points right and ends between 70 and 78 pixels out. Tilting the
    // camera shortens it to between 60 and 68.
    EXPECT_TRUE(isRed({70, 0}));
    EXPECT_FALSE(isRed({78, 0}));
    Drag(kIdTilt, {4});
    EXPECT_TRUE(isRed({60, 0}));
    EXPECT_FALSE(isRed({68, 0}));

    // The map follows only while the user works in the 3D view.
    Click({200, 300});
    // The key is pressed and not released, so the camera flies east past the map's right edge. The
    // map stays behind until a slider of the 3D view is touched.
    QTest::keyPress(&Map(), Qt::Key_Up);
    Tick(600);
    EXPECT_GT(Map().GeoToClient(View().GetGroundPosition()).x(), Map().width());
    Drag(kIdTilt, {0});
    EXPECT_LT(Map().GeoToClient(View().GetGroundPosition()).x(), Map().width());
}

TEST_F(TerrainPaneTest, SpinsAtTheSavedRateAndAnotherSliderOnlyInterruptsIt) {
    ASSERT_TRUE(Toggle3D());
    Press(kIdSpin);
    Tick(2);
    EXPECT_EQ(Value(kIdSpinRate), 2);
    // The view opens at 359 degrees. Pressing the button turns it by 2 and the two ticks by 2
    // each: 359 + 6 = 365, shown as 5.
    EXPECT_EQ(Heading(), "5°TN");

    Drag(kIdSpinRate, {-4});
    Drag(kIdTilt, {2});
    Tick(1);
    // The drag turns the camera by -4 at once and the tick by another -4, so 5 becomes -3, shown
    // as 357. The tilt drag in between did not end the spin.
    EXPECT_EQ(Heading(), "357°TN");
    EXPECT_EQ(Prefs().SpinSpeed3d, -4);

    prompts.Expect("first draw a route");
    Press(kIdFly);
    // Flying ends the spin, and without a route it does not start either, so both buttons are up.
    EXPECT_EQ(Value(kIdFly) + Value(kIdSpin), 0);

    // Without the button the slider turns the camera only while it is held.
    Drag(kIdSpinRate, {1});
    Tick(5);
    // The single degree comes from the drag itself; the five ticks add nothing.
    EXPECT_EQ(Heading(), "358°TN");
}

TEST_F(TerrainPaneTest, FliesAlongARouteToItsEndAndStartsOver) {
    CKestRoute& route = AddRoute(110);
    Feature().FlyAlong(route);
    ASSERT_TRUE(IsChecked(kId3DView));
    Drag(kIdSpeed, {10});
    Tick(30);
    EXPECT_EQ(Heading(), "90°TN");
    EXPECT_EQ(Value(kIdFly), 1);
    // The flight has 30 steps and the first tick shows step 0, so the end is reached on tick 31.
    Tick(1);
    EXPECT_EQ(Value(kIdFly), 0);
    EXPECT_EQ(Value(kIdFlyPosition), 4096);
    const QPoint miss =
        Map().GeoToClient(View().GetGroundPosition()) - Map().GeoToClient(route.GetLastPoint());
    EXPECT_NEAR(miss.x(), 0, 10);
    // Pixel rows grow downward, so the camera stands 16 pixels north of the route's end.
    EXPECT_NEAR(miss.y(), -16, 1);

    Press(kIdFly);
    Tick(1);
    EXPECT_EQ(Value(kIdFlyPosition), 0);
    Drag(kIdFlyPosition, {2048});
    Tick(4);
    // Half of 4096 is step 15 of 30. The first tick shows that step and the other three go on to
    // 18, as the first tick after a restart shows 0.
    EXPECT_EQ(Value(kIdFlyPosition), 4096 * 18 / 30);

    // Out and nearly back again: round and round.
    Feature().FlyAlong(AddRoute(150, 130));
    // The flight above covered 110 pixels in 30 steps. At that pace these 150 + 130 pixels take
    // about 76, so 300 ticks last for several rounds.
    Tick(300);
    EXPECT_EQ(Value(kIdFly), 1);
    EXPECT_LT(Value(kIdFlyPosition), 4096);
}

TEST_F(TerrainPaneTest, ALongRouteWidensTheAreaUpToALimit) {
    prompts.Expect("This route covers a larger area");
    Feature().FlyAlong(AddRoute(5100));
    EXPECT_FALSE(App().Has3DArea());
    // The refused route leaves nothing behind that would keep the view from opening normally.
    EXPECT_TRUE(Toggle3D());
    Toggle3D();

    CKestRoute& route = AddRoute(1500);
    Feature().FlyAlong(route);
    ASSERT_TRUE(App().Has3DArea());
    EXPECT_TRUE(App().GetRegionBounds().ContainsRect(route.m_rcBounds));
}

}  // namespace
}  // namespace kest
