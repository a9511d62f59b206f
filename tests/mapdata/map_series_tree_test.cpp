/*
 * Checks which map sheets the series tree finds for an area and in what order. FindFirstLeaf
 * starts a search and FindLeaf continues it until it returns null, with the position kept in the
 * tree, so one tree serves one search at a time.
 */
#include "mapdata/map_series_tree.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <set>

#include "geo/quad_name.h"
#include "geo/region_boxes.h"

namespace kest {
namespace {

// Joins the sheet names in the order found. A mask of 0 searches all levels.
std::string SheetsIn(const CGeoRect& area, uint32_t mask) {
    CMapSeriesTree tree;
    QStringList names;
    for (auto* leaf = tree.FindFirstLeaf(area, mask); leaf; leaf = tree.FindLeaf()) {
        names += CMapSeriesTree::GetQuadName(*leaf);
    }
    return names.join(' ').toStdString();
}

TEST(MapSeriesTree, ListsSheetsEastToWestAndSouthToNorthBlockByBlock) {
    const struct {
        CGeoRect area;
        uint32_t mask;
        const char* sheets;
    } cases[] = {
        {CGeoRect::FromDegrees(-122.125, 37.125, -122, 37), 0,
         "N37122A1 C37122A1 G37122A1 US2_MAP2 US2_MAP1"},
        {CGeoRect::FromDegrees(-122.2, 37.2, -122.1, 37.1), LevelFlag(5),
         "N37122A1 N37122A2 N37122B1 N37122B2"},
        {CGeoRect::FromDegrees(-122.1, 37.2, -121.9, 36.9), LevelFlag(5),
         "N36121H8 N36122H1 N37121A8 N37121B8 N37122A1 N37122B1"},
        {CGeoRect::FromPoint(CGeoPoint::FromDegrees(-122.125, 37.125)), LevelFlag(5), "N37122A1"},
        {CGeoRect::FromDegrees(-123, 38, -122, 37), LevelFlag(4), "C37122A1 C37122E1"},
        {CGeoRect::FromDegrees(-157.9, 21.31, -157.89, 21.3), 0,
         "NHIO_A03 YHIO GHI HI2_MAP2 HI2_MAP1"},
        {CGeoRect::FromDegrees(-100, 23, -99, 21), 0, ""},
    };
    for (const auto& [area, mask, sheets] : cases) EXPECT_EQ(SheetsIn(area, mask), sheets);
}

TEST(MapSeriesTree, EverySheetLiesWhereItsNameSays) {
    // Four square degrees hold 4 * 64 = 256 of the smallest sheets, then 8, 4 and 2 of the coarser
    // ones. In Alaska the columns per row drop from 36 to 20 towards the north.
    const std::pair<CGeoRect, size_t> cases[] = {
        {CGeoRect::FromDegrees(-96, 38, -94, 36), 256 + 8 + 4 + 2},
        {CGeoRect::FromDegrees(-156, 69, -150, 58),
         8 * (36 + 3 * 32 + 6 * 24 + 20) + 4 * (18 + 3 * 16 + 6 * 12 + 10) + 23 + 2},
        {HawaiiBox(), 84 + 28 + 48 + 132 + 4 + 3},
    };
    CMapSeriesTree tree;
    for (const auto& [area, count] : cases) {
        std::set<QString> names;
        for (auto* leaf = tree.FindFirstLeaf(area); leaf; leaf = tree.FindLeaf()) {
            const QString name = CMapSeriesTree::GetQuadName(*leaf);
            SCOPED_TRACE(name.toStdString());
            const auto sheet = QuadNameToGeoRect(name);
            // Fails for a name that cannot be read back and also for a sheet that is returned
            // twice.
            ASSERT_TRUE(sheet && names.insert(name).second);
            EXPECT_TRUE(leaf->owner->HasLevel(sheet->level));
            EXPECT_NEAR(leaf->bBox.left, sheet->bounds.left, 2);
            EXPECT_NEAR(leaf->bBox.bottom, sheet->bounds.bottom, 2);
        }
        EXPECT_EQ(names.size(), count);
    }
}

}  // namespace
}  // namespace kest
