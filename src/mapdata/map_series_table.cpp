/*
 * Builds the fixed tables that CMapSeriesTree::Build turns into its tree, region by region. Small
 * helpers make each row from degrees: with block and cell sizes it describes a tiled grid, without
 * them a single sheet. Rows of one level must stand together, since AddRegion opens a new level
 * branch whenever a row's level differs from that of the last branch.
 */
#include "mapdata/map_series_table.h"

#include "geo/region_boxes.h"

namespace kest {
namespace {

// Takes west, north, east and south, in that order; western longitudes are negative.
constexpr auto Box = &CGeoRect::FromDegrees;
constexpr double kEighth = 0.125;

/// A grid whose sheets are named after the degree block they lie in. Sizes are in degrees; a
/// block is one degree high.
SeriesGrid BlockGrid(int level, const char* levelName, const CGeoRect& box, const char* pattern,
                     int blockWidth, double cellWidth, double cellHeight) {
    // Hung from the north-west corner of the grid only to give the rectangle some place. PlaceTile
    // moves it later, so just its size matters.
    const auto corner = [&](double width, double height) {
        return Box(box.GetWest(), box.GetNorth(), box.GetWest() + width, box.GetNorth() - height);
    };
    return {level,
            levelName,
            box,
            "Dbbrrr",
            pattern,
            corner(blockWidth, 1),
            corner(cellWidth, cellHeight)};
}

// The whole island is one block, so its cells are numbered straight across it. From -158.4 to
// -157.525 is 0.875 degrees, or 7 columns, and from 21.25 to 21.75 is 4 rows, so the names run
// from NHIO_A01 to NHIO_D07.
SeriesGrid IslandGrid(const char* pattern, double west, double north, double east, double south) {
    const CGeoRect box = Box(west, north, east, south);
    return {5,
            "Hawaii 7.5'",
            box,
            "HI2_MAP5",
            pattern,
            box,
            Box(west, north, west + kEighth, north - kEighth)};
}

// Leaves the block and cell boxes at their defaults, which makes AddGrid store the box as one
// sheet under its plain name.
SeriesGrid IslandSheet(const char* name, double west, double north, double east, double south) {
    return {4, "Hawaii 250K", Box(west, north, east, south), "HI2_MAP4", name};
}

std::vector<SeriesGrid> Lower48Grids() {
    return {
        BlockGrid(5, "USGS 7.5'", Lower48Box(), "Nbbrrra1", 1, kEighth, kEighth),
        BlockGrid(4, "USGS 100K", Lower48Box(), "Cbbrrre1", 1, 1, 0.5),
        BlockGrid(3, "USGS 500K", Box(-125, 50, -65, 20), "Gbbrrra1", 1, 1, 1),
        {2, "VL Atlas US48 L2", Lower48Box(), "US2_MAP2", "US2_MAP2"},
        {1, "VL Atlas US48 L1", Lower48Box(), "US2_MAP1", "US2_MAP1"},
    };
}

/// Sheets grow wider towards the pole, in four bands of latitude.
std::vector<SeriesGrid> AlaskaGrids() {
    // Longitudes run on past -180 so that the box stays in one piece. Its width of 66 degrees is a
    // whole number of blocks, 33 of 2 degrees or 22 of 3, which keeps blocks counted from the east
    // edge on whole degrees.
    const auto band = [](double north, double south) { return Box(-192, north, -126, south); };
    return {
        BlockGrid(5, "Alaska 7.5'", band(59, 51), "Nbbrrra1", 2, 1.0 / 6, kEighth),
        BlockGrid(5, "Alaska 7.5'", band(62, 59), "Nbbrrra1", 3, 0.1875, kEighth),
        BlockGrid(5, "Alaska 7.5'", band(68, 62), "Nbbrrra1", 3, 0.25, kEighth),
        BlockGrid(5, "Alaska 7.5'", band(72, 68), "Nbbrrra1", 3, 0.3, kEighth),
        BlockGrid(4, "Alaska 15'", band(59, 51), "Abbrrra1", 2, 1.0 / 3, 0.25),
        BlockGrid(4, "Alaska 15'", band(62, 59), "Abbrrra1", 3, 0.375, 0.25),
        BlockGrid(4, "Alaska 15'", band(68, 62), "Abbrrra1", 3, 0.5, 0.25),
        BlockGrid(4, "Alaska 15'", band(72, 68), "Abbrrra1", 3, 0.6, 0.25),
        BlockGrid(3, "Alaska 250K", Box(-190, 59, -128, 51), "Ybbrrra1", 2, 2, 1),
        BlockGrid(3, "Alaska 250K", Box(-177, 72, -132, 59), "Ybbrrra1", 3, 3, 1),
        {2, "VL Atlas AK L2", AlaskaBox(), "AK2_MAP2", "AK2_MAP2"},
        {1, "VL Atlas AK L1", AlaskaBox(), "AK2_MAP1", "AK2_MAP1"},
    };
}

std::vector<SeriesGrid> HawaiiGrids() {
    return {
        IslandGrid("NHIM_a01", -157.333333333, 21.333333333, -155.833333333, 20.458333333),
        IslandGrid("NHIO_a01", -158.4, 21.75, -157.525, 21.25),
        IslandGrid("NHIK_a01", -160.291666667, 22.241666667, -159.291666667, 21.491666667),
        IslandGrid("NHIH_a01", -156.125, 20.375, -154.75, 18.875),
        IslandSheet("YHIH", -156.063873291016, 20.280229568481, -154.79719543457, 18.896896362305),
        IslandSheet("YHIM", -157.497222900391, 21.496719360352, -155.963897705078, 20.496719360352),
        IslandSheet("YHIO", -158.997222900391, 21.996459960938, -157.497222900391, 20.996459960938),
        IslandSheet("YHIK", -160.58056640625, 22.495260238647, -158.997222900391, 21.495260238647),
        {3, "Hawaii 500K", HawaiiBox(), "HI2_MAP3", "GHI"},
        {2, "VL Atlas HI L2", HawaiiBox(), "HI2_MAP2", "HI2_MAP2"},
        {1, "VL Atlas HI L1", HawaiiBox(), "HI2_MAP1", "HI2_MAP1"},
    };
}

}  // namespace

std::vector<SeriesRegion> ListMapSeries() {
    return {
        {"US2", Lower48Box(), Lower48Grids()},
        {"AK2", AlaskaBox(), AlaskaGrids()},
        {"HI2", HawaiiBox(), HawaiiGrids()},
    };
}

}  // namespace kest
