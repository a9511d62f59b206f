/*
 * Tests the 3D terrain view in two parts: first the scene, camera and normals on their own, then
 * whole frames rendered through a fake display. Show takes the steps in the order the view
 * demands: context, scene, terrain, texture. Look then places the camera and renders, and single
 * pixels are compared by colour. Tests that change the driver do so before the context is created.
 */
#include <gmock/gmock.h>

#include <QPainter>

#include "nui/n_image.h"
#include "platform/services/qt_text.h"
#include "support/gl/fake_display.h"
#include "support/prompts/scripted_prompts.h"
#include "support/temp_folder.h"
#include "views/gl/gl_normal_grid.h"
#include "views/gl/gl_view.h"

namespace kest {
namespace {

using testing::HasSubstr;

constexpr int kPosts = 96;
constexpr int kTextureSide = 1024;
constexpr QSize kFrame{300, 200};
constexpr QRgb kHorizon = qRgb(115, 166, 246);

/// Ten metres to a texel. `height` takes the column, and the row from the north.
TerrainGrid MakeGrid(int (*height)(int, int) = [](int, int) { return 0; }) {
    // Posts run row by row from the north-western corner. The side of 10240 metres is 1024 texels
    // of ten metres each.
    TerrainGrid grid{CGeoRect::FromDegrees(-120.1, 45.1, -120, 45), 10240, kPosts, kPosts, {}};
    for (int post = 0; post < kPosts * kPosts; ++post)
        grid.meters.push_back(static_cast<int16_t>(height(post % kPosts, post / kPosts)));
    return grid;
}

// Adds up the differences of the three channels and ignores alpha: being off by 3, 4 and 4 gives
// 11 and still passes.
MATCHER_P(IsColor, color, "") {
    return std::abs(qRed(arg) - qRed(color)) + std::abs(qGreen(arg) - qGreen(color)) +
               std::abs(qBlue(arg) - qBlue(color)) <
           12;
}

TEST(TerrainScene, AHeldKeySpeedsUpForNineteenTicksAndStopsInsideTheEdge) {
    CGLScene scene(MakeGrid(), kTextureSide, 1);
    scene.SetSpeed(150);
    // Sends the key before each tick, as a held key repeats, and returns the way north; y grows
    // southwards.
    const auto step = [&] {
        const int before = scene.GetCamera().GetPosition().y;
        scene.OnKeyDown(Qt::Key_Up);
        scene.Tick();
        return before - scene.GetCamera().GetPosition().y;
    };
    for (int tick = 0; tick < 25; ++tick)
        EXPECT_NEAR(step(), 500 * std::pow(1.1, std::min(tick, 19)), 1);
    // More than enough to cross the rest of the northern half, so the camera ends at its limit,
    // 10000 units inside the edge.
    for (int tick = 0; tick < 200; ++tick) step();
    EXPECT_EQ(scene.GetCamera().GetPosition().y, scene.GetGrid().area.top + 10000);

    scene.OnKeyUp(Qt::Key_Up);
    scene.OnKeyDown(Qt::Key_A);
    EXPECT_FALSE(scene.Tick());
    scene.OnKeyDown(Qt::Key_Left);
    EXPECT_TRUE(scene.Tick());
    EXPECT_DOUBLE_EQ(scene.GetCamera().heading, -2);
}

TEST(TerrainScene, TheCameraKnowsItsGroundAndClipsByItsHeight) {
    CGLScene scene(MakeGrid([](int column, int row) { return column + 10 * row; }), kTextureSide,
                   1);
    CGLCamera& camera = scene.GetCamera();
    // The camera starts at the middle, between posts 47 and 48: 47.5 + 10 * 47.5 = 522.5, read as
    // 522.
    EXPECT_EQ(camera.GetGroundElevation(), 522);
    // Lies outside the grid to the north-east, so the nearest post counts: column 95, row 0.
    camera.SetPosition(45.2, -119.9);
    EXPECT_EQ(camera.GetGroundElevation(), 95);

    camera.SetHeightAboveGround(50);
    EXPECT_DOUBLE_EQ(camera.GetNear(), 160);
    camera.SetHeightAboveGround(5000);
    EXPECT_DOUBLE_EQ(camera.GetNear(), 1280);
    // The area is 0.1 degree or 838861 units square, and the far plane lies four diagonals away.
    EXPECT_NEAR(camera.GetFar(), 4 * std::sqrt(2) * 838861, 10);
}

TEST(TerrainScene, NormalsLeanAwayFromRisingGround) {
    const TerrainGrid grid = MakeGrid([](int column, int) { return 10 * column; });
    const CGLNormalGrid normals(grid, 1000, 1000);
    // The ground climbs eastwards at 45 degrees, so its normal points equally west and up.
    EXPECT_LT(normals.At(40, 40).distanceToPoint(QVector3D(-1, 0, 1).normalized()), 1e-4);
    // A corner post lacks neighbours on two sides and has the normal of the nearest inner post.
    EXPECT_EQ(normals.At(0, kPosts - 1), normals.At(1, kPosts - 2));
}

class TerrainEngineTest : public testing::Test {
protected:
    /// The display's format for the best request, drawn by its driver.
    int HardwareFormat() const { return FindPixelFormats(GetGLDisplay()).hardware.number; }

    /// Red in the north-west, green in the north-east, yellow in the south-west, else white.
    void Show(TerrainGrid grid = MakeGrid()) {
        NImage map(kTextureSide, kTextureSide);
        {
            QImage surface = map.GetSurface();
            surface.fill(Qt::white);
            QPainter painter(&surface);
            painter.fillRect(0, 0, 512, 512, Qt::red);
            painter.fillRect(512, 0, 512, 512, Qt::green);
            painter.fillRect(0, 512, 512, 512, Qt::yellow);
        }
        // A fatal failure only leaves this function, so callers wrap Show in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(engine.GetContext().Create(HardwareFormat()), GLError::kNone);
        ASSERT_TRUE(engine.StartScene(1));
        ASSERT_TRUE(engine.SetTerrain(std::move(grid), kTextureSide, 1));
        // Success is 0 here, unlike the booleans above.
        ASSERT_EQ(engine.SetTexture(map), 0);
    }

    // Needs a scene, so Show must have succeeded. Heading 0 looks north and 90 east; pitch -90
    // looks straight down.
    QImage Look(double heading, double pitch, double height) {
        CGLCamera& camera = engine.GetScene()->GetCamera();
        camera.heading = heading;
        camera.pitch = pitch;
        camera.SetHeightAboveGround(height);
        return engine.Render(kFrame);
    }

    void ExpectQuartersFromAbove() {
        const QImage frame = Look(0, -90, 9000);
        EXPECT_THAT(frame.pixel(80, 30), IsColor(qRgb(255, 0, 0)));
        EXPECT_THAT(frame.pixel(220, 30), IsColor(qRgb(0, 255, 0)));
        EXPECT_THAT(frame.pixel(80, 170), IsColor(qRgb(255, 255, 0)));
        // Checks a run of pixels instead of one, so that a seam between texture tiles would show.
        for (int x = 155; x < 235; ++x) EXPECT_THAT(frame.pixel(x, 170), IsColor(0xFFFFFFU)) << x;
    }

    test::TempDataFolder data;
    test::ScriptedPrompts prompts;
    test::FakeDisplay display;
    bool disabled = false;
    // Declared last and so destroyed first, while the display and the flag its callback sets still
    // exist.
    CGLView engine{[this] { disabled = true; }};
};

TEST_F(TerrainEngineTest, TheMapLiesTheRightWayRound) {
    ASSERT_NO_FATAL_FAILURE(Show());
    ExpectQuartersFromAbove();

    engine.SetLighting(true);
    // Lighting dims flat white ground to 60 percent: 0.6 * 255 = 153.
    EXPECT_THAT(Look(0, -90, 9000).pixel(220, 170), IsColor(qRgb(153, 153, 153)));
}

TEST_F(TerrainEngineTest, AMapTooLargeForTheDriverIsTiledWithoutSeams) {
    // Half the map's side, so at least two tiles are needed in each direction.
    display.adjustDriver = [](DriverInfo& driver) { driver.maxTextureSize = 512; };
    ASSERT_NO_FATAL_FAILURE(Show());
    ExpectQuartersFromAbove();
}

TEST_F(TerrainEngineTest, AHillInTheNorthEastRisesThereAgainstTheSky) {
    ASSERT_NO_FATAL_FAILURE(Show(MakeGrid([](int column, int row) {
        // A cone 1500 metres high that falls by 100 metres a post and ends 15 posts from its top,
        // well inside the green quarter.
        return std::max(0, 1500 - 100 * RoundToInt(std::hypot(column - 72, row - 24)));
    })));
    const QImage hill = Look(45, 0, 150);
    EXPECT_THAT(hill.pixel(150, 70), IsColor(qRgb(0, 255, 0)));
    EXPECT_THAT(hill.pixel(150, 0), IsColor(qRgb(63, 110, 187)));
    for (const double heading : {135, 225, 315})
        EXPECT_THAT(Look(heading, 0, 150).pixel(150, 98), IsColor(kHorizon)) << heading;
}

TEST_F(TerrainEngineTest, TheCompassTurnsUnderItsGlass) {
    const auto savePicture = [&](const char* name, QRect mark, QColor color,
                                 QImage::Format format) {
        QImage picture(64, 64, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        // The temporary painter ends with this statement, so the picture is finished before it is
        // converted and saved.
        QPainter(&picture).fillRect(mark, color);
        ASSERT_TRUE(picture.convertToFormat(format).save(FromPath(data / name)));
    };
    savePicture("Compass.png", {24, 0, 16, 16}, Qt::magenta, QImage::Format_Indexed8);
    savePicture("CompassGlass.png", {24, 48, 16, 16}, Qt::black, QImage::Format_ARGB32);
    ASSERT_NO_FATAL_FAILURE(Show());

    EXPECT_THAT(Look(0, 0, 150).pixel(50, 15), IsColor(qRgb(255, 0, 255)));
    const QImage east = Look(90, 0, 150);
    // Facing east, north lies to the left, so the needle's mark moves there while the mark on the
    // glass stays at the bottom.
    EXPECT_THAT(east.pixel(15, 50), IsColor(qRgb(255, 0, 255)));
    EXPECT_THAT(east.pixel(50, 85), IsColor(qRgb(0, 0, 0)));
    // With the mark gone, the sky shows through the transparent part just as it does beyond the
    // compass.
    EXPECT_EQ(east.pixel(50, 15), east.pixel(250, 15));
}

TEST_F(TerrainEngineTest, StepsOutOfOrderFail) {
    NImage map(8, 8);
    // No context has been created, so each step refuses in its own way: false, 1 or a null image.
    EXPECT_FALSE(engine.StartScene(1));
    EXPECT_FALSE(engine.SetTerrain(MakeGrid(), kTextureSide, 1));
    EXPECT_EQ(engine.SetTexture(map), 1);
    EXPECT_TRUE(engine.Render(kFrame).isNull());
}

TEST_F(TerrainEngineTest, AUselessDriverIsRefusedAndSwitches3DOff) {
    const struct {
        void (*spoil)(DriverInfo&);
        const char* reason;
        const char* message;
    } cases[] = {
        {[](DriverInfo& d) { d.version = {}; }, "version NOT FOUND", "No OpenGL Driver found"},
        {[](DriverInfo& d) { d.format.setDepthBufferSize(0); }, "COLOR DEPTH",
         "Insufficient depth"},
        {[](DriverInfo& d) { d.maxTextureSize = 256; }, "TEXTURE SIZE", "Too little texture"},
    };
    CGLContext& context = engine.GetContext();
    for (const auto& [spoil, reason, message] : cases) {
        display.adjustDriver = spoil;
        prompts.Expect(reason);
        prompts.Expect(message);
        EXPECT_NE(context.Create(HardwareFormat()), GLError::kNone);
        // Resets the flag while reading it, so each case has to switch 3D off by itself.
        EXPECT_TRUE(std::exchange(disabled, false));
    }
    EXPECT_THAT(context.BuildConfigReport(), testing::Not(HasSubstr("<OpenGLDriver>")));

    display.adjustDriver = [](DriverInfo& driver) { driver.vendor = "A & <B>"; };
    // The earlier refusals must not stick: the same context accepts a good driver afterwards.
    EXPECT_EQ(context.Create(HardwareFormat()), GLError::kNone);
    const std::string report = context.BuildConfigReport();
    EXPECT_THAT(report, HasSubstr("\n        <VideoCard>A &amp; &lt;B&gt;</VideoCard>"));
    // A colour format has no palette to index.
    EXPECT_THAT(report,
                HasSubstr("\n        <RGBAMode>1</RGBAMode>\n        <IndexMode>0</IndexMode>"));
}

}  // namespace
}  // namespace kest
