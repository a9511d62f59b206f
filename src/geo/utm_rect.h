#pragma once

#include <cmath>

#include "geo/datum.h"

namespace kest {

/// A box of UTM metres within one zone.
class CUtmRect {
public:
    double Width() const { return std::abs(east - west); }
    double Height() const { return std::abs(north - south); }

    /// Becomes the bounding box of its four corners on the other datum, in the same zone. Returns
    /// false, and stays on NAD83, when a corner cannot be shifted to NAD27.
    bool ConvertDatum(DatumShift shift);

    int zone = 0;
    char northBand = 'N';
    char southBand = 'N';
    double west = 0;
    double north = 0;
    double east = 0;
    double south = 0;
};

}  // namespace kest
