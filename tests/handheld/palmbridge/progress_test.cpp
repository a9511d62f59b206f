/*
 * Checks how a step count becomes progress bar positions, first in the scale alone and then in the
 * dialog that uses it. The scale divides a long total so that the maximum stays within 32767. The
 * dialog holds repaints back by the clock and passes a cancel on through the result of Step.
 */
#include <gtest/gtest.h>

#include <QProgressBar>

#include "handheld/palmbridge/wizard/progress_dlg.h"
#include "platform/ui/controls.h"
#include "support/settable_clock.h"

namespace kest::palmbridge {
namespace {

constexpr int kIdBar = 5011;

TEST(ProgressScale, ALongTotalIsDividedToFitTheBar) {
    // The divisor is total / 32768 + 1 in whole numbers: 100000 gives 3 + 1 = 4 and a maximum of
    // 25000.
    const std::tuple<size_t, size_t, int> cases[] = {
        {0, 1, 0},         {32767, 1, 32767}, {32768, 2, 16384},
        {65535, 2, 32767}, {65536, 3, 21845}, {100000, 4, 25000},
    };
    for (const auto& [total, divisor, maximum] : cases) {
        ProgressScale scale;
        scale.Start(total, 1);
        EXPECT_EQ(scale.Divisor(), divisor) << total;
        EXPECT_EQ(scale.Maximum(), maximum) << total;
    }
}

TEST(ProgressScale, TheBarMovesOnceEveryStepSize) {
    // A position is the steps so far over the divisor: with 100000, step 2 reports 2 / 4 = 0 and
    // step 4 reports 1. A step size of 0 acts like 1.
    const std::tuple<size_t, size_t, std::vector<std::optional<int>>> cases[] = {
        {10, 3, {std::nullopt, std::nullopt, 3, std::nullopt, std::nullopt, 6}},
        {10, 0, {1, 2, 3}},
        {100000, 2, {std::nullopt, 0, std::nullopt, 1}},
    };
    for (const auto& [total, stepSize, moves] : cases) {
        ProgressScale scale;
        scale.Start(total, stepSize);
        std::vector<std::optional<int>> seen;
        for (size_t i = 0; i < moves.size(); ++i) seen.push_back(scale.Advance());
        EXPECT_EQ(seen, moves) << total << " by " << stepSize;
    }
}

TEST(ProgressDialog, ItsBarFollowsTheScaleAndCancelCountsOnce) {
    CProgressDlg dialog(Text::Exporting, Text::Converting, nullptr);
    auto* bar = FindControl<QProgressBar>(dialog, kIdBar);
    ASSERT_NE(bar, nullptr);
    test::SettableClock clock;
    dialog.SetRange(100000, 4);
    EXPECT_EQ(bar->maximum(), 25000);
    // Steps 4 and 8 move the scale to 1 and 2, but the clock stands still, so the bar keeps the
    // first move.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(dialog.Step());
    EXPECT_EQ(bar->value(), 1) << "a bar that paints every move would slow a quick transfer";
    clock.Advance(ProgressPace::kInterval);
    for (int i = 0; i < 4; ++i) dialog.Step();
    EXPECT_EQ(bar->value(), 3);

    dialog.reject();
    dialog.reject();
    EXPECT_TRUE(dialog.Step());
    EXPECT_FALSE(dialog.Step());
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace kest::palmbridge
