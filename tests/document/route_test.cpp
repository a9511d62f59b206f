/*
 * Checks routes as geometry, as file bytes and as shapes on the screen. A route stores its points
 * as small step counts in segments with their own step sizes, so the tests aim at the edges of
 * that form: the longest step, a change of step size, reversal and removal. The screen tests have
 * a path computed first and then probe it at points a few pixels away.
 */
#include <gmock/gmock.h>

#include <random>

#include "document/format/kest_archive.h"
#include "support/document/document_fixture.h"
#include "support/document/fake_map_view.h"
#include "support/hex.h"

namespace kest::test {
namespace {

using testing::ElementsAre;
using RouteTest = DocumentTest;

TEST(RouteSegmentTest, TakesOnlyPointsThatOneStepReaches) {
    // With steps of 10, 80 east is refused and 80 west is accepted, so the horizontal count runs
    // from -8 to 7. An inexact 15 counts as one step yet keeps its exact end. An inexact 9 is less
    // than a step and, like a point that does not move, is accepted without adding one.
    const struct {
        int x, y;
        bool inexact, fits;
        int steps;
    } cases[] = {{15, 0, false, false, 0}, {15, 0, true, true, 1},    {-80, 0, false, true, 1},
                 {80, 0, false, false, 0}, {0, -80, false, false, 0}, {70, 70, false, true, 1},
                 {0, 0, false, true, 0},   {9, -9, true, true, 0}};
    for (const auto& [x, y, inexact, fits, steps] : cases) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        CKestRouteSegment segment({0, 0}, 10, 10);
        EXPECT_EQ(segment.AppendPoint({x, y}, inexact), fits);
        EXPECT_EQ(segment.GetStepCount(), steps);
        EXPECT_EQ(segment.GetEnd(), steps ? CGeoPoint(x, y) : CGeoPoint());
    }
}

TEST_F(RouteTest, BehavesLikeAListOfPointsWhileGrowingShrinkingAndReversing) {
    std::mt19937 random(5);
    std::vector<CGeoPoint> model{Place()};
    CKestRoute route(Place(), styles.GetDefaultRouteStyle(), 10, 20);
    for (int round = 0; round < 600; ++round) {
        if (const auto choice = random() % 10; choice == 0) {
            route.Reverse();
            std::ranges::reverse(model);
        } else if (choice < 3) {
            // A route keeps its last remaining point. RemoveLastPoint returns the point that is
            // last after the call, which is then that same one.
            if (model.size() > 1) model.pop_back();
            ASSERT_EQ(route.RemoveLastPoint(), model.back());
        } else {
            const int east = 1 + static_cast<int>(random() % 8);
            const int south = static_cast<int>(random() % 17) - 8;
            model.emplace_back(model.back().x + 10 * east, model.back().y + 20 * south);
            route.AddPoint(model.back(), 10, 20);
        }
        ASSERT_EQ(route.GetPoints(), model);
        ASSERT_EQ(route.GetLastPoint(), model.back());
        const size_t n = random() % model.size();
        // GetPointAt sets the position that GetNextPoint and GetPrevPoint move, so the order of
        // these calls matters. At either end of the route the position stays where it is.
        ASSERT_EQ(route.GetPointAt(n), model[n]);
        const size_t next = std::min(n + 1, model.size() - 1);
        ASSERT_EQ(route.GetNextPoint(), model[next]);
        ASSERT_EQ(route.GetPrevPoint(), model[next > 0 ? next - 1 : 0]);
    }
    EXPECT_EQ(route.GetPointAt(route.GetPointCount()), model.front());
}

TEST_F(RouteTest, MeasuresItselfAndFindsThePointFarthestFromAChord) {
    CKestRoute route(Place(), styles.GetDefaultRouteStyle(), 1, 1);
    for (const CGeoPoint point :
         {Place(300, 400), Place(600, 100), Place(1000, 0), Place(900, 0)}) {
        route.AddPoint(point, 1, 1);
    }
    EXPECT_NEAR(route.CalcLength(), 500 + 424 + 412 + 100, 5);
    int index = -1;
    EXPECT_NEAR(route.FindFarthestPoint(0, 3, &index), 400, 3);
    EXPECT_EQ(index, 1);
    // Point 3 lies past the chord's end at (900, 0). The distance is measured to that end, 100
    // feet, and not to the extended line, which would give about 32.
    EXPECT_NEAR(route.FindFarthestPoint(2, 4, &index), 100, 2) << "beyond the chord's end";
    EXPECT_EQ(route.FindFarthestPoint(3, 4, &index), 0);
    EXPECT_EQ(index, 3);
}

TEST_F(RouteTest, PathBlockHasItsFileForm) {
    CKestRoute route({256, -512}, styles.GetDefaultRouteStyle(), 2, 3);
    route.AddPoint({258, -518}, 2, 3);
    // From 258 to 1024 is 383 steps of 2, too far for one step, and the point after it brings new
    // step sizes. The last move is -32 / 4 = -8 steps, just within reach.
    route.AddPoint({1024, -512}, 2, 3);
    route.AddPoint({2048, -512}, 4, 5);
    route.AddPoint({2016, -507}, 4, 5);
    route.Reverse();
    CKestArchive archive;
    route.WriteKso(archive);
    EXPECT_EQ(archive.TakeBytes(), Hex("00 00 2C  00010000 00020000 02000000 03000000 12"
                                       "88 00040000 00020000"
                                       "00 00080000 00020000 04000000 05000000 8F"));
}

TEST_F(RouteTest, ReadsEightStepsSouthAsTwoStepsAndRepairsStepSizes) {
    const Bytes record = Hex("00 00 11  00000000 00000000 0A000000 00000000 D8");
    CKestArchive archive(record);
    CKestRoute route;
    route.m_pStyle = styles.GetDefaultRouteStyle();
    route.ReadKso(archive);
    // Eight steps are split into 4 and 4. The three steps west that go with them cannot be halved
    // evenly, so they become 1 and 2.
    EXPECT_THAT(route.GetPoints(), ElementsAre(CGeoPoint(), CGeoPoint(-10, 4), CGeoPoint(-30, 8)));
}

TEST_F(RouteTest, ScreenPathHasOnlyThePiecesInViewAndIsHitNearThem) {
    FakeMapView view(Place());
    CKestRoute& route =
        *root.m_lstRoutes.Emplace(view.At(20, 50), styles.GetDefaultRouteStyle(), 1, 1);
    for (const CGeoPoint point : {view.At(100, 50), view.At(100, 2000), view.At(200, 2000),
                                  view.At(200, 2100), view.At(300, 2100), view.At(300, 20)}) {
        route.AddPoint(point, 1, 1);
    }
    EXPECT_FALSE(route.HitTest(view.At(50, 50))) << "not on screen yet";
    // Hit tests work on the path computed here, so they find nothing before this call.
    view.UpdateObjectScreenRects(true);
    EXPECT_EQ(route.GetScreenPath().GetPieces().size(), 2);
    EXPECT_TRUE(route.HitTest(view.At(50, 56)));
    EXPECT_FALSE(route.HitTest(view.At(50, 59)));
    EXPECT_TRUE(route.HitTest(view.At(294, 200)));
    EXPECT_FALSE(route.HitTest(view.At(200, 200)));
}

TEST(ScreenPathTest, WidensTheCorridorsOfALongPathButNotForEver) {
    CScreenPath longLine;
    longLine.BeginPiece({0, 0});
    for (int i = 1; i <= 5000; ++i) longLine.LineTo({10 * i, 0});
    ASSERT_TRUE(longLine.BuildHitRegion(2));
    // A width of 2 was asked for, yet 13 pixels beside a line of 5000 short parts still counts as
    // a hit. The widening stops before 15.
    EXPECT_TRUE(longLine.HitTest(QPoint(25005, 13)));
    EXPECT_FALSE(longLine.HitTest(QPoint(25005, 15)));

    CScreenPath manyPieces;
    for (int i = 0; i < 4000; ++i) {
        manyPieces.BeginPiece({0, 100 * i});
        manyPieces.LineTo({50, 100 * i});
    }
    ASSERT_TRUE(manyPieces.BuildHitRegion(2));
    EXPECT_TRUE(manyPieces.HitTest(QPoint(56, 399900)));
    EXPECT_FALSE(manyPieces.HitTest(QPoint(25, 50)));
}

TEST_F(RouteTest, DirectionLineDueNorthHasBarbsPointingBack) {
    FakeMapView view(Place());
    CKestAzimuth line(view.At(60, 170), view.At(60, 70), styles.GetDefaultAzimuthStyle());
    ASSERT_TRUE(line.RecalcScreenPath(view));
    const QPoint tip(100, 100);
    // The path returns to the tip after each barb, so line and arrowhead stay one piece. Larger y
    // is lower on the screen: 107 points back towards the start at 200.
    EXPECT_THAT(line.GetScreenPath().GetPieces(),
                ElementsAre(QPolygon({{100, 200}, tip, {107, 107}, tip, {93, 107}, tip})));
    line.SetPoints({view.At(1, 1)});
    EXPECT_FALSE(line.RecalcScreenPath(view));
}

}  // namespace
}  // namespace kest::test
