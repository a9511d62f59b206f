/*
 * Builds elevation profiles along lines that run north from one fixed point and checks the profile
 * view, the map, the status bar and the magnified view that react to them. BuildNorthTo passes the
 * line to the newest CProfileBuilder and settles, so a test sees the finished profile. The mouse
 * helpers work in sample numbers, which Over converts to pixels with the view's present data,
 * range and size, so a profile must exist before they are used. Paint spies record the states in
 * between, which are gone once the build has returned.
 */
#include <gmock/gmock.h>

#include <QTest>

#include "geo/distance.h"
#include "sampledata/world/terrain.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/frame_panes.h"
#include "shell/profiles/profile_feature.h"
#include "support/application/application_fixture.h"
#include "support/ui/paint_spy.h"
#include "views/kest_view.h"
#include "views/overview_view.h"

namespace kest {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

using test::PaintSpy;

class ProfilePaneTest : public test::ApplicationTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        // The map starts centred on the point where every line begins, so the far end of a longer
        // line lies off the screen.
        GoTo(-95.5, 37, 5);
    }

    static CProfileView& View() { return Frame().FindFeature<CProfileFeature>()->GetProfileView(); }
    static std::string Status() { return StatusText().toStdString(); }

    // Points take longitude first. A latitude of 37 gives a line without length, which the builder
    // refuses.
    static void BuildNorthTo(double latitude) {
        CKestAzimuth line;
        line.SetPoints(
            {CGeoPoint::FromDegrees(-95.5, 37), CGeoPoint::FromDegrees(-95.5, latitude)});
        CProfileBuilder::Newest()->BuildProfile(line);
        Settle();
    }

    // Uses the same ProfileLayout arithmetic for the current range and width, so the result is
    // good only until the data or the size changes. The height of 40 is fixed, as the tests pick
    // samples by x alone.
    static QPoint Over(int sample) {
        return {ProfileLayout(View().GetData(), View().GetRange(), View().size()).SampleToX(sample),
                40};
    }

    // A click 5 pixels inside the lower right corner opens the magnified view when made on the
    // main view, and closes it when made on the magnified one.
    static void ClickCorner(CProfileView& view) {
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.rect().bottomRight() - QPoint(5, 5));
        Settle();
    }

    // The event goes straight to the view and is handled before the call returns, without moving
    // the real pointer.
    static void MoveTo(QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, View().mapToGlobal(point), Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(&View(), &move);
    }
};

TEST_F(ProfilePaneTest, FollowsTheSampleTerrainBeyondTheScreen) {
    BuildNorthTo(37.0145);
    EXPECT_EQ(View().GetData().Count(), 41);
    EXPECT_TRUE(View().isVisible());

    BuildNorthTo(37.12);
    for (const ProfileSample& sample : View().GetData().samples) {
        // The sample terrain answers in metres and the profile holds feet, hence the factor. A
        // tolerance of 40 feet is left between the two.
        const double meters =
            sample::ElevationAt({sample.point.GetLongitude(), sample.point.GetLatitude()});
        ASSERT_NEAR(sample.feet, meters * kFeetPerMeter, 40);
    }
}

TEST_F(ProfilePaneTest, WhileSamplingOnlyTheCoordinatesFollowAndTheRestCatchesUpAfter) {
    // The first comes into sight only while the map follows the line, the second at its end.
    CKestWaypoint& hut = *Doc().AddWaypoint("HUT", CGeoPoint::FromDegrees(-95.5, 37.06), 0);
    CKestWaypoint& top = *Doc().AddWaypoint("TOP", CGeoPoint::FromDegrees(-95.5, 37.119), 0);
    // Brings the on-screen marks of both new waypoints up to date, so the check below starts from
    // a known false.
    Map().RefreshObjects();
    const COverviewView& overview = *Frame().Panes().GetSecondOverviewView();
    const CGeoPoint start = overview.GetCanvas().GetVisibleCenter();
    ASSERT_FALSE(hut.m_bOnScreen || top.m_bOnScreen);

    struct Paint {
        CGeoPoint map, overview;
        bool hutPlaced;
    };
    std::vector<Paint> barPaints;
    // The status bar is painted while sampling is still going on, so each of its paints gives a
    // look at where the map, the overview and the waypoint stand at that moment.
    PaintSpy barSpy(*Frame().statusBar(), [&] {
        barPaints.push_back({Map().GetCanvas().GetVisibleCenter(),
                             overview.GetCanvas().GetVisibleCenter(), hut.m_bOnScreen});
    });
    std::vector<CGeoPoint> mapPaints;
    PaintSpy mapSpy(Map(), [&] { mapPaints.push_back(Map().GetCanvas().GetVisibleCenter()); });
    BuildNorthTo(37.12);
    const auto nearHut = [&](CGeoPoint place) {
        return GetDistanceFeet(place, hut.GetPosition()) < 2000;
    };
    // Takes the first status bar paint made while the map's centre was within 2000 feet of HUT. At
    // that moment the overview had not moved and the waypoint was not yet placed.
    const auto barNearHut = std::ranges::find_if(barPaints, nearHut, &Paint::map);
    ASSERT_NE(barNearHut, barPaints.end());
    EXPECT_EQ(barNearHut->overview, start);
    EXPECT_FALSE(barNearHut->hutPlaced);
    // The map itself was never painted with its centre near HUT, although its coordinates passed
    // there.
    EXPECT_THAT(mapPaints, testing::Not(testing::Contains(testing::Truly(nearHut))));

    EXPECT_NE(overview.GetCanvas().GetVisibleCenter(), start);
    EXPECT_TRUE(top.m_bOnScreen);
    // Without this the check above would also hold for a map that was not painted at all.
    EXPECT_THAT(mapPaints, testing::Not(testing::IsEmpty()));
}

TEST_F(ProfilePaneTest, TheMapLeftAtTheEndOfTheLineLooksAsIfDrawnThereAfresh) {
    BuildNorthTo(37.12);
    Map().Invalidate();  // without the mark
    Settle();
    const QImage followed = Map().grab().toImage();
    // Reloading draws the map from scratch at the same place. The two images must be equal pixel
    // for pixel, so nothing may be left over from following the line.
    Map().ReloadMap();
    Settle();
    EXPECT_EQ(followed, Map().grab().toImage());
}

TEST_F(ProfilePaneTest, RefusalsAndCancelLeaveNoProfile) {
    prompts.Expect("route length is out of bounds");
    BuildNorthTo(37);
    // A good profile comes first, so that the cancelled build below has something to clear. The
    // view must end up empty and not fall back to this one.
    BuildNorthTo(37.01);
    EXPECT_TRUE(IsEnabled(kIdSaveProfile));
    prompts.Expect("Some elevation data does not exist.", Answer::Cancel);
    prompts.AllowOtherMessages();
    BuildNorthTo(37.127);
    EXPECT_TRUE(View().IsEmpty());
    for (const int command : {kIdPrintProfile, kIdCopyProfile, kIdSaveProfile})
        EXPECT_FALSE(IsEnabled(command)) << command;
}

TEST_F(ProfilePaneTest, HoverReadsAndAClickMovesTheMap) {
    BuildNorthTo(37.05);
    MoveTo(Over(20));
    // Only the first digits of the distance are fixed; the elevation at the end of the text is
    // compared with the sample itself.
    EXPECT_THAT(Status(),
                StartsWith("Terrain distance (includes ups and downs) and elevation: 0.4"));
    EXPECT_THAT(Status(),
                testing::EndsWith(std::to_string(View().GetData().Sample(20).feet) + "'"));

    QTest::mouseClick(&View(), Qt::LeftButton, {}, Over(20));
    EXPECT_EQ(View().GetSelectedSample(), 20);
    // The click centres the map on the sample's place, with 50 feet allowed for rounding.
    EXPECT_LT(
        GetDistanceFeet(Map().GetCanvas().GetVisibleCenter(), View().GetData().Sample(20).point),
        50u);
}

TEST_F(ProfilePaneTest, TheMagnifiedViewOpensOnTheEndOfTheRouteWhereverTheMarkerIs) {
    BuildNorthTo(37.05);
    QTest::mouseClick(&View(), Qt::LeftButton, {}, Over(20));
    ASSERT_EQ(View().GetSelectedSample(), 20);
    ClickCorner(View());
    ASSERT_TRUE(View().GetMagnified());
    const int count = View().GetData().Count();
    // The range covers the last 40 steps of the route, although the marker stands on sample 20.
    // With 139 samples that is 99 to 139.
    EXPECT_EQ(
        std::pair(View().GetMagnified()->GetRange().first, View().GetMagnified()->GetRange().last),
        std::pair(count - 40, count));
}

TEST_F(ProfilePaneTest, TheMagnifiedRangeIsDraggedPastItsOtherEdgeAndMoved) {
    BuildNorthTo(37.05);
    ClickCorner(View());
    ASSERT_TRUE(View().GetMagnified());
    const auto range = [] {
        return std::pair(View().GetMagnified()->GetRange().first,
                         View().GetMagnified()->GetRange().last);
    };
    EXPECT_EQ(range(), std::pair(99, 139));

    // The edge answers up to 3 pixels away.
    for (const int away : {-4, -3, 0, 3, 4}) {
        // Moving to sample 120 first replaces the status text, so an answer left from the previous
        // offset cannot count for the next.
        MoveTo(Over(120));
        MoveTo(Over(139) + QPoint(away, 0));
        EXPECT_EQ(Status().find("Edge now at 3.45 miles.") != std::string::npos,
                  std::abs(away) <= 3)
            << away;
    }
    QTest::mousePress(&View(), Qt::LeftButton, {}, Over(139));
    MoveTo(Over(61));
    // The dragged edge passes the one that stays at 99, so the two swap roles and the range
    // becomes 41 to 99. Samples lie 0.025 miles apart and count from 1: 40 steps give 1.00 miles
    // and 98 steps give 2.45.
    MoveTo(Over(41));
    EXPECT_THAT(Status(), HasSubstr("from 1.00 miles to 2.45 miles."));
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, Over(41));
    EXPECT_EQ(range(), std::pair(41, 99));

    // A click away from the edges moves the range and keeps its width of 58 steps. Near the start
    // of the route it stops at sample 1, which gives 1 to 59.
    QTest::mouseClick(&View(), Qt::LeftButton, {}, Over(10));
    EXPECT_EQ(range(), std::pair(1, 59));
    Settle();  // The overviews draw when the events are done.
    test::SaveScreenshot(Frame(), "magnified_profile");

    ClickCorner(*View().GetMagnified());
    EXPECT_FALSE(View().GetMagnified());
}

}  // namespace
}  // namespace kest
