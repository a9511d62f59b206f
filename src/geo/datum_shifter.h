#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "geo/datum.h"
#include "geo/geo_point.h"

namespace kest {

/// A displacement in units, to be added to a point's x and y.
struct GeoShift {
    int32_t dx = 0;  ///< East positive.
    int32_t dy = 0;  ///< South positive.
};

/// Moves points between NAD27 and NAD83 by the grids of Alaska, Hawaii and the lower 48 states
/// (docs/formats/geodetic_grids.md). Once loaded it may be used from any thread.
class CDatumShifter {
public:
    explicit CDatumShifter(QString gridFolder);

    /// Reads the grids in the order above and returns false at the first that is missing or too
    /// short. Those read before it stay in use.
    bool LoadGrids();

    /// Nothing outside the loaded grids. The shift to NAD27 is the opposite of the one to NAD83 at
    /// the same point, so a round trip is off by a few units.
    std::optional<GeoShift> GetShift(CGeoPoint point, DatumShift shift) const;

    /// Returns false, leaving the point as it is, outside the loaded grids.
    bool ShiftPoint(CGeoPoint& point, DatumShift shift) const;

private:
    QString m_gridFolder;
    std::vector<QByteArray> m_grids;
};

}  // namespace kest
