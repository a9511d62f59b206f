/*
 * Checks the elevation profile along a line, from sampling to the drawn layout. SampleProfile
 * walks the line at a given number of points a mile, asks a callback for each elevation and marks
 * nearby waypoints; ProfileLayout turns samples and their statistics into axes, pixel positions
 * and texts. Most sampling tests go through the fixture's Sample, while the layout tests build
 * their data with ProfileOf and need no line. Samples are numbered from 1, and terrain distances
 * are in ten-thousandths of a mile.
 */
#include <gmock/gmock.h>

#include "geo/distance.h"
#include "platform/services/input_check.h"
#include "prefs/kest_prefs.h"
#include "support/prompts/scripted_prompts.h"
#include "views/profile/profile_layout.h"
#include "views/profile/profile_sampler.h"

namespace kest {
namespace {

using testing::ElementsAre;

/// About that many feet from 37 N, 95.5 W.
CGeoPoint At(double north, double east = 0) {
    return CGeoPoint::FromDegrees(-95.5 + east / 292'030, 37 + north / 364'100);
}

ProfileData ProfileOf(const std::vector<int>& elevations, double miles = 2) {
    // Points a mile come from the gaps, not the samples: five elevations over 2 miles have four
    // gaps and give 2.
    ProfileData data{static_cast<int>((elevations.size() - 1) / miles), miles};
    for (const int feet : elevations) data.samples.push_back({{}, feet, 5000 * data.Count()});
    return data;
}

class ProfileTest : public testing::Test {
protected:
    /// At 40 points a mile, with these elevations in turn.
    static ProfileData Sample(const std::vector<CGeoPoint>& line,
                              const std::vector<int>& feet = {100},
                              std::vector<NamedPoint> waypoints = {}) {
        size_t next = 0;
        // Elevations are used up in call order, and the last one repeats once the list runs out,
        // so {100} means level ground.
        return SampleProfile(
            line, 40, [&](CGeoPoint) { return feet[std::min(next++, feet.size() - 1)]; },
            std::move(waypoints));
    }

    CKestPrefs prefs;
    test::ScriptedPrompts prompts;
};

TEST_F(ProfileTest, SamplesAreEvenlySpacedAroundCorners) {
    // At 40 points a mile the spacing is 132 feet. The 300-foot line gets samples at 0, 132 and
    // 264 feet and one at its end; the third lies 64 feet past the corner, and the repeated point
    // adds nothing.
    const ProfileData data = Sample({At(0), At(200), At(200), At(200, 100)}, {0, 99});
    ASSERT_EQ(data.Count(), 4);
    EXPECT_LE(GetDistanceFeet(data.Sample(2).point, At(132)), 1u);
    EXPECT_LE(GetDistanceFeet(data.Sample(3).point, At(200, 64)), 2u);
    EXPECT_EQ(data.Sample(4).point, At(200, 100));
    // The distance follows the slope. The first step climbs 99 feet over 132, which makes 165; the
    // other two are level, 132 + 36 = 168. The factor 0.528 turns ten-thousandths of a mile into
    // feet.
    EXPECT_NEAR(data.Sample(4).terrainDistance * 0.528, 165 + 168, 3);

    EXPECT_EQ(Sample({At(0), At(10)}).Count(), 2);
}

TEST_F(ProfileTest, MissingElevationsAreAskedAboutOnce) {
    EXPECT_EQ(Sample({At(0), At(10)}, {-999}).Sample(1).feet, -999);  // The lowest that counts.
    prompts.Expect("Some elevation data does not exist.");
    // A gap takes the elevation before it, and a gap at the very start becomes 0. Two gaps raise a
    // single question.
    const ProfileData data = Sample({At(0), At(300)}, {kNoElevation, 70, kNoElevation, 80});
    EXPECT_THAT(data.samples, ElementsAre(testing::Field(&ProfileSample::feet, 0),
                                          testing::Field(&ProfileSample::feet, 70),
                                          testing::Field(&ProfileSample::feet, 70),
                                          testing::Field(&ProfileSample::feet, 80)));

    prompts.Expect("Some elevation data does not exist.", Answer::Cancel);
    EXPECT_TRUE(Sample({At(0), At(300)}, {1, kNoElevation, 3, 4}).IsEmpty());
}

TEST_F(ProfileTest, CancelAtTheEndOfTheLineKeepsTheElevationBeforeIt) {
    // By the last sample the whole line has been covered, so Cancel no longer discards the
    // profile; the end repeats the 3 before it.
    prompts.Expect("Some elevation data does not exist.", Answer::Cancel);
    const ProfileData data = Sample({At(0), At(300)}, {1, 2, 3, kNoElevation});
    EXPECT_THAT(data.samples, ElementsAre(testing::Field(&ProfileSample::feet, 1),
                                          testing::Field(&ProfileSample::feet, 2),
                                          testing::Field(&ProfileSample::feet, 3),
                                          testing::Field(&ProfileSample::feet, 3)));
}

TEST_F(ProfileTest, AKeyPressOffersToStop) {
    struct AlwaysPressed : InputService {
        bool TakePendingPress() override { return true; }
        void SetWaitCursor(bool) override {}
    } input;
    prompts.Expect("Profile has not been completed.", Answer::Ok);
    // A press is pending at each poll, so going on after Ok leads to the same question again, and
    // Cancel then leaves an empty profile.
    prompts.Expect("Profile has not been completed.", Answer::Cancel);
    EXPECT_TRUE(Sample({At(0), At(1000)}).IsEmpty());
}

TEST_F(ProfileTest, MarksTheWaypointsNearTheLine) {
    const ProfileData data = Sample({At(0), At(5000)}, {100},
                                    {{"NEAR", At(660, 240)},
                                     {"FAR", At(1320, 260)},
                                     {"DROPPED", At(2640)},
                                     {"KEPT", At(2772)},
                                     {"END", At(5010)}});
    // Samples are 132 feet apart, so 660 feet is sample 6. A waypoint 240 feet off the line counts
    // and one 260 feet off does not. Samples 21 and 22 are too close for two marks, and the later
    // one wins. END lies past the line and goes to its last sample, 39.
    EXPECT_THAT(data.marks, ElementsAre(ProfileMark{"NEAR", 6}, ProfileMark{"KEPT", 22},
                                        ProfileMark{"END", 39}));
}

TEST_F(ProfileTest, OnlyTheWholeLineHasADeadBand) {
    const ProfileData data = ProfileOf({1000, 1100, 1060, 1120, 1000});
    // Over the whole line the dip from 1100 to 1060 is ignored, leaving one climb and one descent
    // of 120 feet.
    EXPECT_EQ(ProfileLayout(data, data.CalcWholeStats(), {600, 200}).GainText(),
              "Gain: +120' -120' = +0'");
    // A range counts each change: up 60, down 40 + 120. Its end, 9, is cut to the last sample, 5.
    // The grade adds climb and descent: 220 feet over 1.5 miles, or 7920 feet, is 2.8%, shown as
    // 3%.
    EXPECT_EQ(ProfileLayout(data, data.CalcRangeStats(2, 9), {600, 200}).GainText(),
              "Gain: +60' -160' = -100'   Avg. Grade: 3%");
    EXPECT_EQ(ProfileLayout(data, data.CalcRangeStats(1, 1), {600, 200}).GainText(),
              "Gain: +0' -0' = +0'   Avg. Grade: 0%");

    // The same 40 feet that were ignored as a dip do count when they are the full height of the
    // profile.
    const ProfileData small = ProfileOf({1000, 1040, 1000});
    EXPECT_EQ(ProfileLayout(small, small.CalcWholeStats(), {600, 200}).GainText(),
              "Gain: +40' -40' = +0'");
}

TEST_F(ProfileTest, TheGridFitsTheViewAndTheUnits) {
    const ProfileData data = ProfileOf({1000, 1200, 1480});
    const ProfileLayout layout(data, data.CalcWholeStats(), {600, 200});
    EXPECT_EQ(std::tuple(layout.elevAxisMin, layout.elevAxisMax, layout.elevStep),
              std::tuple(1000, 1500, 100));
    EXPECT_EQ(layout.GridDistanceText(1), "0.25 mi.");
    EXPECT_EQ(layout.ExaggerationText(), "6.0x");
    EXPECT_EQ(layout.PlotBottom(), 165);
    // Positions left or right of the plot are held to the first and last sample.
    EXPECT_EQ(layout.XToSample(0), 1);
    EXPECT_EQ(layout.XToSample(layout.SampleToX(2)), 2);
    EXPECT_EQ(layout.XToSample(5000), 3);

    prefs.ElevationFormat = prefs.DistanceFormat = 1;
    const ProfileData sunken = ProfileOf({-30, -30, -5});
    const ProfileLayout metric(sunken, sunken.CalcWholeStats(), {600, 200});
    // In metres the lowest point is -9.1 and the highest -1.5, so the axis widens to the next
    // tens, -10 and 0.
    EXPECT_EQ(std::tuple(metric.elevAxisMin, metric.elevAxisMax, metric.elevStep),
              std::tuple(-10, 0, 10));
    EXPECT_EQ(metric.GridDistanceText(0), "      0 km");
    // The text uses the terrain distance: two steps of 5000 make one mile, 1.61 km. The -5 feet
    // are -1.5 m, rounded to -2.
    EXPECT_EQ(metric.SampleText(3), "1.61 km, -2 m");

    EXPECT_STREQ(ProfileLayout(data, data.CalcWholeStats(), {103, 200}).Complaint(), "Too Narrow.");
    EXPECT_STREQ(ProfileLayout(data, data.CalcWholeStats(), {600, 58}).Complaint(), "Too Short.");
}

}  // namespace
}  // namespace kest
