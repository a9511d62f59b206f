#include <array>

#include "geo/units.h"
#include "platform/base/byte_writer.h"
#include "sampledata/output.h"
#include "sampledata/world/geometry.h"
#include "sampledata/writers.h"

namespace kest::sample {
namespace {

/// A datum shift grid, with the published offset of the old datum's centre in that region.
struct ShiftGrid {
    const char* name;
    int west, north, east, south;
    int nodesPerDegree;
    int latitudeBase, longitudeBase;  ///< What a stored 0 stands for, in 0.00001 degree.
    bool nineBitLatitude;
    std::array<double, 3> offset;  ///< Metres along the earth's x, y and z axes.
};

constexpr ShiftGrid kShiftGrids[] = {
    {"AK_SHFT.KSP", -188, 72, -128, 51, 8, -200, 133, false, {-5, 135, 172}},
    {"HI_SHFT.KSP", -161, 23, -154, 18, 40, -585, -300, true, {61, -285, -181}},
    {"USA_SHFT.KSP", -125, 50, -66, 24, 1, -110, -110, false, {-8, 160, 176}},
};

/// Degrees east and north from Clarke 1866 to GRS 80, by the abridged Molodensky formulas.
Vec DatumShiftAt(Spot spot, const std::array<double, 3>& offset) {
    constexpr double kRadius = 6378206.4, kFlattening = 1 / 294.9786982;
    constexpr double kRadiusChange = 6378137 - kRadius,
                     kFlatteningChange = 1 / 298.257222101 - kFlattening;
    constexpr double kEccentricitySquared = kFlattening * (2 - kFlattening);
    const double lon = spot.longitude * kRadiansPerDegree;
    const double lat = spot.latitude * kRadiansPerDegree;
    const auto [x, y, z] = offset;

    const double w = 1 - kEccentricitySquared * std::sin(lat) * std::sin(lat);
    const double normalRadius = kRadius / std::sqrt(w);
    const double meridianRadius = normalRadius * (1 - kEccentricitySquared) / w;
    const double north =
        z * std::cos(lat) - (x * std::cos(lon) + y * std::sin(lon)) * std::sin(lat) +
        (kRadius * kFlatteningChange + kFlattening * kRadiusChange) * std::sin(2 * lat);
    const double east = y * std::cos(lon) - x * std::sin(lon);
    return Vec{east / (normalRadius * std::cos(lat)), north / meridianRadius} * kDegreesPerRadian;
}

Bytes MakeShiftGrid(const ShiftGrid& grid) {
    const auto store = [](double degrees, int base, int most) {
        return std::clamp(RoundToInt(degrees * 1e5) - base, 0, most);
    };
    ByteWriter out;
    for (int column = 0; column <= (grid.east - grid.west) * grid.nodesPerDegree; ++column) {
        for (int row = 0; row <= (grid.north - grid.south) * grid.nodesPerDegree; ++row) {
            const Spot spot{grid.west + 1.0 * column / grid.nodesPerDegree,
                            grid.north - 1.0 * row / grid.nodesPerDegree};
            const Vec shift = DatumShiftAt(spot, grid.offset);
            const int north = store(shift.y, grid.latitudeBase, grid.nineBitLatitude ? 511 : 255);
            const int west = store(-shift.x, grid.longitudeBase, grid.nineBitLatitude ? 127 : 255);
            out.WriteU8(north & 0xFF);
            out.WriteU8(west | (north >> 8) << 7);
        }
    }
    return out.Take();
}

/// A declination grid for 2010 whose values follow a plane through the middle of the region: within
/// a few degrees of the truth, which is all that invented maps need.
struct DeclinationGrid {
    const char* name;
    int west, north, east, south;
    int declinationZero, changeZero, changeScale;
    double declination;  ///< In the middle, degrees east.
    double perDegreeEast, perDegreeNorth;
    double twist;  ///< How the change per degree east grows per degree north.
    double annualChange;
};

constexpr DeclinationGrid kDeclinationGrids[] = {
    {"USA_MD10.KSP", -125, 50, -66, 24, 32768, 32768, 100000, 3.2, -0.53, -0.02, -0.008, -0.11},
    {"AK_MD10.KSP", -189, 72, -129, 51, 16384, 65536, 65536, 15, 0.36, 0.2, 0.008, -0.22},
};

Bytes MakeDeclinationGrid(const DeclinationGrid& grid) {
    ByteWriter out(Endian::Big);
    for (double latitude = grid.south; latitude <= grid.north; latitude += 0.5) {
        for (double longitude = grid.east; longitude >= grid.west; longitude -= 0.5) {
            const double east = longitude - (grid.west + grid.east) / 2.0;
            const double north = latitude - (grid.north + grid.south) / 2.0;
            const double degrees = grid.declination +
                                   (grid.perDegreeEast + grid.twist * north) * east +
                                   grid.perDegreeNorth * north;
            out.WriteU16(grid.declinationZero + RoundToInt(degrees * 1000));
            out.WriteU16(grid.changeZero + RoundToInt(grid.annualChange * grid.changeScale));
        }
    }
    return out.Take();
}

}  // namespace

void WriteGeodesyGrids(const Path& folder) {
    for (const ShiftGrid& grid : kShiftGrids) WriteFile(folder / grid.name, MakeShiftGrid(grid));
    for (const DeclinationGrid& grid : kDeclinationGrids)
        WriteFile(folder / grid.name, MakeDeclinationGrid(grid));
}

}  // namespace kest::sample
