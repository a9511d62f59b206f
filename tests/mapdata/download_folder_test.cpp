/*
 * Checks the download folder built for a point and a file name, from type folder and region down
 * to block and cell.
 */
#include "mapdata/download_folder.h"

#include <gtest/gtest.h>

namespace kest {
namespace {

// At 44.3, -121.7 the whole degrees give D44121 and the multiples of five below them B40120.
// Alaska uses other steps, Hawaii has island folders, and .kso gets no type folder.
TEST(DownloadFolder, FollowsTypeRegionBlockAndCell) {
    const struct {
        double latitude, longitude;
        const char *file, *folder;
    } cases[] = {
        {44.3, -121.7, "a.ksq", "Quads/US_NW/B40120/D44121/"},
        {35, -95, "a.KSL", "Streets/US_NW/B35095/D35095/"},
        {61.2, -149.9, "a.ksq", "Quads/US_AK/B59144/D61147/"},
        {58.5, -149.9, "a.ksq", "Quads/US_AK/B56144/D58148/"},
        {52.5, -185, "a.ksq", "Quads/US_AK/B50180/D52184/"},
        {21.3, -157.8, "a.ksq", "Quads/US_HI/Oahu/"},
        {22.9, -160.9, "a.ksq", "Quads/US_HI/other/"},
        {0, 0, "a.kso", "US_SE/B00000/D00000/"},
    };
    for (const auto& [latitude, longitude, file, folder] : cases) {
        EXPECT_EQ(MakeMyMapsFolder("/m/", CGeoPoint::FromDegrees(longitude, latitude), file),
                  QString("/m/") + folder);
    }
}

}  // namespace
}  // namespace kest
