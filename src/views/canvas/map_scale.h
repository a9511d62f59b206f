#pragma once

#include "geo/geo_point.h"
#include "geo/pixel.h"

namespace kest {

class CKestDoc;

/// Which level a canvas shows, and how large.
struct MapScale {
    /// Levels above this are the overviews' own, drawn from the quads of `level - 10`.
    static constexpr int kOverviewLevels = 10;

    /// The scale of `level` of the document's region around `center`.
    static MapScale ForLevel(const CKestDoc& doc, int level, CGeoPoint center,
                             double magnification = 1);

    int GetQuadLevel() const { return level > kOverviewLevels ? level - kOverviewLevels : level; }

    int level = 0;  ///< 0 before a map is shown.
    int unitsPerPixelX = 1;
    int unitsPerPixelY = 1;
    PixelSize tilePixels{0, 0};  ///< Magnified.
    double magnification = 1;
};

}  // namespace kest
