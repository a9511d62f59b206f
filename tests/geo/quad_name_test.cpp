/*
 * Table tests that turn map sheet names into a series, a level and bounds in degrees, and check
 * that near misses in spelling or range give no result.
 */
#include "geo/quad_name.h"

#include <gtest/gtest.h>

namespace kest {
namespace {

TEST(QuadName, DecodesEverySheetSystem) {
    // In Q37122H8 the block's southeast corner is 37 north, 122 west. H is the eighth row
    // northward and 8 the eighth column westward, at 0.125 degrees each, so the sheet reaches 38
    // and -123.
    const struct {
        QString name;
        int series, level;
        double west, north, east, south;
    } cases[] = {
        {"N37122A1", 0, 5, -122.125, 37.125, -122, 37},
        {"Q37122H8", 0, 5, -123, 38, -122.875, 37.875},
        {"C37122E1", 1, 4, -123, 38, -122, 37.5},
        {"G40105A1", 2, 3, -106, 41, -105, 40},
        {"N61150AA", 5, 5, -151.875, 61.125, -151.6875, 61},
        {"N72150A1", 5, 5, -150, 72.125, -150, 72},
        {"N75150A1", 5, 5, -150, 75.125, -150, 75},
        {"S63186B2", 6, 4, -187, 63.5, -186.5, 63.25},
        {"Y58150A1", 7, 3, -152, 59, -150, 58},
        {"Y60150A1", 7, 3, -153, 61, -150, 60},
        {"HIHxA01", 10, 5, -154.875, 19, -154.75, 18.875},
        {"NHIH_C10", 10, 5, -156, 19.25, -155.875, 19.125},
        {"YHIO", 11, 4, -158.997222900391, 21.996459960938, -157.497222900391, 20.996459960938},
        {"HI2_MAP1", 14, 1, -161, 23, -154, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto sheet = QuadNameToGeoRect(c.name);
        // Must come before the dereferences below; a failure ends the test, leaving later rows
        // unchecked.
        ASSERT_TRUE(sheet);
        EXPECT_EQ(std::pair(sheet->series, sheet->level), std::pair(c.series, c.level));
        EXPECT_EQ(sheet->bounds, CGeoRect::FromDegrees(c.west, c.north, c.east, c.south));
    }
}

TEST(QuadName, RefusesOtherNames) {
    // J lies past H, the eighth row, and A00 fails because columns count from 1.
    for (const char* name : {"", "n37122a1", "N00122A1", "N37122J1", "N37200A1", "N37122A", "YHIZ",
                             "YHI", "HI", "HIHxA", "HIHxA00", "HIHxAxx", "HIZxA01"}) {
        EXPECT_FALSE(QuadNameToGeoRect(QString(name))) << name;
    }
}

}  // namespace
}  // namespace kest
