#pragma once

#include "sampledata/world/terrain.h"

// The land around kCentre. Its streams are laid out first and the hills are raised between them,
// so water runs downhill and contours bend upstream as they do on a real sheet.
// Points are in kilometres, see ToPlane().

namespace kest::sample {

/// 1 wherever there are maps of level 3 to 5, falling to 0 a little beyond.
double HillCountryShare(Vec point);

/// For points whose share is above 0.
Ground HillCountryAt(Vec point);

/// The elevation of the main river at the latitude of `point`.
double RiverLevel(Vec point);

Vec LakeCentre();

struct StreamPoint {
    Vec position;
    int catchment;  ///< The land that drains through here, in units of about 0.8 square kilometres.
};
using Stream = std::vector<StreamPoint>;

constexpr int kRiverCount = 3;

/// Every stream from its spring to its mouth, the largest first, beginning with the rivers.
const std::vector<Stream>& Streams();

}  // namespace kest::sample
