#include "geo/distance.h"
#include "gps/plan/route_numbering.h"
#include "gps/plan/route_room.h"

#include "gps/link_fixture.h"

namespace kest::test {
namespace {

using testing::ElementsAreArray;

using UploadPlanTest = LinkTest;

// Each route of an upload gets a number of its own: the user's typing a number that an earlier
// route of the same upload took, or one that the receiver holds without agreeing to replace it,
// gives the route the one proposed instead.
TEST_F(UploadPlanTest, EachRouteOfAnUploadGetsANumberOfItsOwn) {
    using Answer = ScriptedGpsHost::RouteAnswer;
    const struct {
        const char* what;
        std::set<int> held;
        int highest;
        std::deque<Answer> answers;
        std::vector<int> numbers;
    } cases[] = {
        {"proposals skip what the receiver holds", {1, 3}, 9, {}, {2, 4, 5}},
        {"a number typed twice goes to the first route", {}, 9, {{5}, {5}, {5}}, {5, 6, 7}},
        {"proposals go round past the highest", {2}, 3, {{3}}, {3, 1}},
    };
    for (const auto& each : cases) {
        host.answers = each.answers;
        CRouteNumbering numbering(each.held, each.highest);
        std::vector<int> given;
        for (size_t i = 0; i < each.numbers.size(); ++i) {
            const std::optional<CRouteNumbering::Choice> choice =
                numbering.Ask(*AddRoute("R", {"A"}));
            ASSERT_TRUE(choice) << each.what << ", route " << i;
            given.push_back(choice->number);
        }
        EXPECT_THAT(given, ElementsAreArray(each.numbers)) << each.what;
    }
}

// With every number given to the routes of the upload, the next has none, and the receiver's
// routes are not offered to it.
TEST_F(UploadPlanTest, AnUploadThatHasEveryNumberHasNoneForTheNextRoute) {
    CRouteNumbering numbering({}, 2);
    EXPECT_TRUE(numbering.Ask(*AddRoute("R", {"A"})));
    EXPECT_FALSE(numbering.IsFull());
    EXPECT_TRUE(numbering.Ask(*AddRoute("S", {"B"})));
    EXPECT_TRUE(numbering.IsFull());
    EXPECT_FALSE(numbering.Ask(*AddRoute("T", {"C"})));
}

// A receiver's route is the map's as an upload left it when it keeps the first and the last point
// and some of the others in their order, each within the receiver's precision of the map's: only
// then does the upload leave it alone and not ask about its length again.
TEST_F(UploadPlanTest, AReceiversRouteIsTheMapsCutOrThinnedOnlyWithItsEndsAndItsOrder) {
    const WaypointList points = AddRoute("R", {"P0", "P1", "P2", "P3", "P4", "P5"})->GetWaypoints();
    // The held copy of P2 lies 50 feet east of it, which is `moved` as the receiver measures it.
    const CGeoPoint beside = Place(50, 2000);
    const uint32_t moved = GetDistanceFeet(beside, points[2]->GetPosition());
    const struct {
        const char* what;
        std::vector<int> held;
        uint32_t nearFeet = 0;
        bool copy;
    } cases[] = {
        {"whole", {0, 1, 2, 3, 4, 5}, 0, true},
        {"cut, with its end", {0, 1, 2, 5}, 0, true},
        {"thinned", {0, 2, 4, 5}, 0, true},
        {"its ends alone", {0, 5}, 0, true},
        {"a point moved by the receiver's precision", {0, 1, -2, 5}, moved, true},
        {"a point moved beyond it", {0, 1, -2, 5}, moved - 1, false},
        {"without its end", {0, 1, 2, 3}, 0, false},
        {"without its start", {1, 2, 5}, 0, false},
        {"out of order", {0, 2, 1, 5}, 0, false},
        {"a point twice", {0, 1, 1, 5}, 0, false},
        {"one point", {0}, 0, false},
        {"longer than the map's", {0, 1, 2, 3, 4, 4, 5}, 0, false},
    };
    for (const auto& each : cases) {
        std::vector<CGeoPoint> held;
        // -2 is the copy of P2 beside it.
        for (const int point : each.held) {
            held.push_back(point < 0 ? beside : points[static_cast<size_t>(point)]->GetPosition());
        }
        EXPECT_EQ(IsShortenedCopy(held, points, each.nearFeet), each.copy) << each.what;
    }
}

}  // namespace
}  // namespace kest::test
