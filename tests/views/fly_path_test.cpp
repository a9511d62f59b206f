/*
 * Tests the path of a flight over a route: building evenly spaced points from a line, deciding
 * whether it is a loop, and moving the camera along it. BuildFlyPath makes the points,
 * SampleFlyPath must then choose the samples, and CameraOnPath gives a pose from them.
 */
#include "views/gl/fly_path.h"

#include <gmock/gmock.h>

namespace kest {
namespace {

using testing::ElementsAre;

constexpr int kSide = 1024;

// Packs a point as the path stores it: y in the upper 16 bits and x in the lower, in sixteenths of
// a pixel. The map's edge, 1024 × 16 = 16384, still fits.
constexpr uint32_t At(uint32_t x, uint32_t y) { return (y * 16) << 16 | x * 16; }
FlyRoute Build(const std::vector<QPoint>& line) { return BuildFlyPath(line, {kSide, kSide}, 4); }

TEST(FlyPath, PointsAreEvenlySpacedAndEndOnTheLastOne) {
    // Spacing 4 is measured back from the end: 110, 106, 102, and then the start, which stands
    // twice.
    const auto expected = ElementsAre(At(100, 7), At(100, 7), At(102, 7), At(106, 7), At(110, 7));
    EXPECT_THAT(Build({{100, 7}, {110, 7}}).points, expected);
    EXPECT_THAT(Build({{100, 7}, {100, 7}, {110, 7}}).points, expected);
    EXPECT_EQ(Build({{100, 7}, {110, 7}, {110, 7}}).points.back(), At(110, 7));
    // A point off the map is moved to its edge, and a single point is doubled.
    EXPECT_THAT(Build({{-50, 2000}}).points, ElementsAre(At(0, kSide), At(0, kSide)));
}

TEST(FlyPath, OnlyALongRouteThatEndsNearItsStartIsALoop) {
    // Travels 280 and ends 20 from its start. The next line ends 60 away, and the one after
    // returns exactly but travels just 180.
    EXPECT_TRUE(Build({{0, 0}, {150, 0}, {20, 0}}).loop);
    EXPECT_FALSE(Build({{0, 0}, {150, 0}, {60, 0}}).loop);
    EXPECT_FALSE(Build({{0, 0}, {90, 0}, {0, 0}}).loop);
}

TEST(FlyPath, FliesToTheVeryEndOnTheLeftOfTheRoute) {
    CFlyPath path(Build({{100, 500}, {300, 500}}));
    ASSERT_EQ(path.SampleFlyPath(100, kSide), 3);
    int steps = 0;
    std::optional<CFlyPath::Pose> pose;
    // The bound of 100 ends the test if the path never finishes. Three samples make two stretches
    // of 15 steps each, hence 30.
    for (; !path.IsFinished() && steps < 100; ++steps) {
        pose = path.CameraOnPath({}, 15, 32);
        EXPECT_DOUBLE_EQ(pose->heading, 90);
    }
    EXPECT_EQ(steps, 30);
    // Heading east, left is north, which is a smaller y: the camera ends 32 units above the last
    // point.
    EXPECT_EQ(pose->place, QPointF(300 * 16, 500 * 16 - 32));

    ASSERT_EQ(path.SampleFlyPath(500, kSide), 1);
    EXPECT_FALSE(path.CameraOnPath({}, 15, 0));
}

TEST(FlyPath, TurnsAreBlendedAndALoopWraps) {
    // East, then south; the way back to the start heads north-west.
    CFlyPath path({.points = {At(0, 0), At(100, 0), At(100, 100)}, .loop = true});
    path.SampleFlyPath(50, kSide);
    // At 0.5 the turn from 90 to 180 is 60% done, giving 144. At 0 the turn from 315 to 90 goes
    // the short way through north: 315 + 0.6 × 135 = 396, which is 36.
    const std::pair<double, double> headings[] = {{0, 36},    {0.25, 90}, {0.35, 90}, {0.45, 126},
                                                  {0.5, 144}, {0.6, 180}, {0.95, 234}};
    for (const auto& [progress, heading] : headings)
        EXPECT_NEAR(path.CameraOnPath(progress, 10, 0)->heading, heading, 1e-6) << progress;

    // Called without a progress after 0.95, the path is back at its first point, and a loop does
    // not count as finished there.
    EXPECT_EQ(path.CameraOnPath({}, 10, 0)->place, QPointF(0, 0));
    EXPECT_FALSE(path.IsFinished());
}

}  // namespace
}  // namespace kest
