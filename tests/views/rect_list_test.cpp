/*
 * Checks a list of pixel rectangles against an exact dump and against QRegion as the reference.
 * The second test applies the same pseudo-random additions and subtractions to both and compares
 * them after each step, so a failure shows at the step that caused it.
 */
#include "views/canvas/rect_list.h"

#include <gtest/gtest.h>

#include <QRegion>
#include <random>

namespace kest {
namespace {

TEST(RectList, AHoleLeavesFourPiecesInOrder) {
    CRectList list;
    list.AddRect({0, 0, 10, 10});
    // Touches the first rectangle only along x = 10; right edges are exclusive, so nothing is cut.
    list.Subtract({10, 0, 20, 10});
    list.Subtract({2, 3, 6, 7});
    EXPECT_EQ(
        list.Dump().toStdString(),
        "rect list: { [0, 3, 2, 7]  [6, 3, 10, 7]  [0, 0, 10, 3]  [0, 7, 10, 10] }, length = 4\n");
    list.ClipTo({});
    EXPECT_TRUE(list.GetHead().IsEmpty());
}

TEST(RectList, CoversWhatARegionCoversAndNothingTwice) {
    std::mt19937 random(7);
    const auto next = [&] { return static_cast<int>(random() % 40); };
    CRectList list;
    QRegion expected;
    for (int step = 0; step < 300; ++step) {
        // Equal coordinates give an empty rectangle, which has to change nothing.
        const PixelRect rect = PixelRect{next(), next(), next(), next()}.Normalized();
        step % 2 == 0 ? list.AddRect(rect) : list.Subtract(rect);
        expected = step % 2 == 0 ? expected + rect.ToQRect() : expected - rect.ToQRect();

        QRegion covered;
        for (const PixelRect& part : list) {
            ASSERT_TRUE((covered & part.ToQRect()).isEmpty());
            covered += part.ToQRect();
        }
        ASSERT_TRUE((covered ^ expected).isEmpty());
    }
}

}  // namespace
}  // namespace kest
