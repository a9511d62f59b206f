#include "document/position_text.h"

#include <gtest/gtest.h>

#include "prefs/kest_prefs.h"

namespace kest::test {
namespace {

// Mends metres that added 0.5 and dropped the fraction, which read -10 feet (-3.05 m) as -2 m.
TEST(PositionText, ElevationsReadInTheUnitOfThePreferenceRoundedBothWays) {
    struct Case {
        int format;
        int feet;
        const char* text;
    };
    const Case cases[] = {
        {0, 1234, "1234 ft."}, {0, -10, "-10 ft."}, {1, 1000, "305 m"}, {1, 1, "0 m"},
        {1, -10, "-3 m"},      {1, -8, "-2 m"},     {1, -1, "0 m"},     {2, 1000, ""},
    };
    CKestPrefs prefs;
    for (const Case& c : cases) {
        prefs.ElevationFormat = c.format;
        EXPECT_EQ(FormatUserElevation(c.feet), c.text) << c.format << ' ' << c.feet;
    }
}

}  // namespace
}  // namespace kest::test
