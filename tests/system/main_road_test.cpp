// The program as a user meets it: the real executable, a real display, real clicks.

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "platform/base/process.h"
#include "platform/base/program_names.h"
#include "platform/base/scope_guard.h"
#include "platform/services/qt_text.h"
#include "sampledata/world/terrain.h"
#include "support/application/application_fixture.h"
#include "support/build_tree.h"
#include "support/ui/grabbed_pixels.h"
#include "system/desktop.h"

namespace kest {
namespace {

using namespace test::desktop;

// WindowAtLevel spells the same 5 into the title it searches for, so the two must change together.
constexpr int kLevelCount = 5;

/// The id of the window whose title shows `level`, or nothing.
QString WindowAtLevel(int level) { return FindWindow("Level " + std::to_string(level) + " of 5"); }

/// Pixels of the screen, sorted by what the invented terrain has there.
struct Survey {
    // Both lists hold global screen positions, which fit another process only if its map lies at
    // the same place.
    std::vector<QPoint> lake;
    std::vector<QPoint> land;
};

// With no points this is 0.0 / 0.0, a NaN, which fails both comparisons in the test.
double ShareOfBlue(const QImage& screen, const std::vector<QPoint>& points) {
    const auto isBlue = [&](QPoint point) {
        const QColor color = test::ColorShownAt(screen, point);
        // The margin keeps greys and white out: with red at 100, blue counts from 126.
        return color.blue() > color.red() + 25;
    };
    return static_cast<double>(std::ranges::count_if(points, isBlue)) /
           static_cast<double>(points.size());
}

// Sorts by the terrain function rather than by drawn colours, so the expectation does not depend
// on the rendering under test.
Survey SurveyMap(const CKestView& map) {
    constexpr int kSpacing = 25;
    Survey survey;
    for (int y = 0; y < map.height(); y += kSpacing) {
        for (int x = 0; x < map.width(); x += kSpacing) {
            const CGeoPoint place = map.ClientToGeo({x, y});
            const bool inLake =
                sample::GroundAt({place.GetLongitude(), place.GetLatitude()}).lakeDepth > 0;
            (inLake ? survey.lake : survey.land).push_back(map.mapToGlobal(QPoint(x, y)));
        }
    }
    return survey;
}

class MainRoadTest : public test::ApplicationTest {
protected:
    /// Goes the way within this process first, to learn where on the screen things will lie.
    void SetUp() override {
        {
            // The app lives only in this block, so it is gone before the preferences are rewritten
            // and the real program starts.
            CKestApp app(launcherFolder.Root());
            app.SetShowSplash(false);
            ASSERT_TRUE(app.InitInstance());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame(), Milliseconds(kPatience).count()));
            Settle();
            for (int level = 1; level < kLevelCount; ++level) {
                // Worked out anew at each level, because zooming moves the town to another pixel.
                const PixelPoint town = Map().GeoToClient(CGeoPoint::FromDegrees(-95.5, 37));
                clicks.push_back(Map().mapToGlobal(town));
                Click(town);
            }
            // Taken after the last click, so it matches the level at which the test grabs the
            // screen.
            survey = SurveyMap(Map());
        }
        std::filesystem::remove(UserConfigFolder() / "PREFS400.ksp");
        CKestPrefs prefs(FromPath(UserConfigFolder() / ""));
        prefs.ShowSplash = 0;
        ASSERT_TRUE(prefs.Save());
    }

    // Entry i is the click that leads from level i + 1 to level i + 2.
    std::vector<QPoint> clicks;
    Survey survey;
};

TEST_F(MainRoadTest, ClicksDownToTheMostDetailedMapAndExits) {
    // With 21 points, at least 19 must be blue to pass 0.9 below.
    ASSERT_GT(survey.lake.size(), 20);
    ChildProcess program;
    ASSERT_TRUE(program.Start(test::DeliverablesDir() / kMainProgram));
    const ScopeGuard stop([&] { program.Kill(); });

    for (int level = 1; level <= kLevelCount; ++level) {
        ASSERT_TRUE(Eventually([&] { return !WindowAtLevel(level).isEmpty(); }))
            << "level " << level;
        // There are four clicks for five levels, so the last level must not index the list.
        if (level < kLevelCount) ClickAt(clicks[level - 1]);
    }
    // The limit on land rules out a screen that is blue all over.
    EXPECT_TRUE(Eventually([&] {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        return ShareOfBlue(screen, survey.lake) > 0.9 && ShareOfBlue(screen, survey.land) < 0.05;
    })) << "The lake is not where the terrain has it.";

    ChooseExit(WindowAtLevel(kLevelCount));
    EXPECT_EQ(program.Wait(kPatience), 0);

    CKestPrefs saved(FromPath(UserConfigFolder() / ""));
    ASSERT_TRUE(saved.Load());
    EXPECT_TRUE(saved.PreviousFile.endsWith("Untitled.kso"));
}

}  // namespace
}  // namespace kest
