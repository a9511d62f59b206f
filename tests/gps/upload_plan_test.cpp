#include "gps/plan/route_numbering.h"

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

}  // namespace
}  // namespace kest::test
