#include "geo/datum_shifter.h"

#include <array>
#include <utility>

#include "geo/grid_file.h"
#include "geo/region_boxes.h"

namespace kest {
namespace {

constexpr int kNodeBytes = 2;
constexpr double kStepsPerDegree = 100'000;

struct ShiftGrid {
    const char* fileName;
    CGeoRect box;
    int nodesPerDegree;
    int northOffset;
    int westOffset;
    bool hasNinthBit;  ///< The top bit of a node's second byte belongs to its first value.

    int Rows() const { return FloorToInt(box.GetHeightDegrees() * nodesPerDegree) + 1; }
    int Columns() const { return FloorToInt(box.GetWidthDegrees() * nodesPerDegree) + 1; }

    /// Unlike a rectangle, a grid includes all its edges.
    bool Covers(CGeoPoint point) const {
        return box.left <= point.x && point.x <= box.right && box.top <= point.y &&
               point.y <= box.bottom;
    }
};

const std::array<ShiftGrid, 3>& Grids() {
    static const std::array<ShiftGrid, 3> grids{{
        {"AK_SHFT.KSP", AlaskaBox(), 8, -200, 133, false},
        {"HI_SHFT.KSP", HawaiiBox(), 40, -585, -300, true},
        {"USA_SHFT.KSP", Lower48Box(), 1, -110, -110, false},
    }};
    return grids;
}

/// From NAD27 to NAD83, in degrees.
struct NodeShift {
    double north;
    double west;
};

NodeShift ReadNode(const ShiftGrid& grid, const QByteArray& bytes, int column, int row) {
    const int offset = kNodeBytes * (column * grid.Rows() + row);
    int north = static_cast<uint8_t>(bytes[offset]);
    int west = static_cast<uint8_t>(bytes[offset + 1]);
    if (grid.hasNinthBit) {
        north |= (west & 0x80) << 1;
        west &= 0x7F;
    }
    return {(north + grid.northOffset) / kStepsPerDegree,
            (west + grid.westOffset) / kStepsPerDegree};
}

NodeShift Interpolate(const ShiftGrid& grid, const QByteArray& bytes, CGeoPoint point) {
    const GridPosition x(point.DeltaX(grid.box.TopLeft()), grid.nodesPerDegree);
    const GridPosition y(point.DeltaY(grid.box.TopLeft()), grid.nodesPerDegree);
    const auto blend = [&](double NodeShift::*part) {
        return Bilinear(x.fraction, y.fraction, [&](int i, int j) {
            return ReadNode(grid, bytes, x.index + i, y.index + j).*part;
        });
    };
    return {blend(&NodeShift::north), blend(&NodeShift::west)};
}

}  // namespace

CDatumShifter::CDatumShifter(QString gridFolder) : m_gridFolder(std::move(gridFolder)) {}

bool CDatumShifter::LoadGrids() {
    m_grids.clear();
    for (const ShiftGrid& grid : Grids()) {
        const auto bytes =
            ReadGridFile(m_gridFolder, grid.fileName, kNodeBytes * grid.Rows() * grid.Columns());
        if (!bytes) return false;
        m_grids.push_back(*bytes);
    }
    return true;
}

std::optional<GeoShift> CDatumShifter::GetShift(CGeoPoint point, DatumShift shift) const {
    for (size_t i = 0; i < m_grids.size(); ++i) {
        if (!Grids()[i].Covers(point)) continue;
        const NodeShift found = Interpolate(Grids()[i], m_grids[i], point);
        const int sign = shift == DatumShift::kToNad83 ? -1 : 1;
        return GeoShift{ClampToInt32(DegreesToFixed(sign * found.west)),
                        ClampToInt32(DegreesToFixed(sign * found.north))};
    }
    return std::nullopt;
}

bool CDatumShifter::ShiftPoint(CGeoPoint& point, DatumShift shift) const {
    const std::optional<GeoShift> found = GetShift(point, shift);
    if (found) point.SetPoint(point.x + found->dx, point.y + found->dy);
    return found.has_value();
}

}  // namespace kest
