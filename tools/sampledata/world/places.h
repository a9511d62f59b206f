#pragma once

#include <string>

#include "sampledata/world/geometry.h"

namespace kest::sample {

enum class PlaceKind { Town, Summit, Lake, Stream };

/// An invented place of the hill country.
struct Place {
    std::string name;
    PlaceKind kind = PlaceKind::Town;
    Spot spot;
    int rank = 0;     ///< 0 minor, 1 notable, 2 one of the few that a small-scale map names.
    int stream = -1;  ///< For a stream, its index in Streams().
};

/// Towns stand near the nodes of a lattice this many columns and rows large.
constexpr int kTownColumns = 7;
constexpr int kTownRows = 17;

/// The towns row by row from the south-west, then the lake, the summits and the streams.
const std::vector<Place>& Places();

/// The town next to kCentre, just below the lake.
const Place& CentralTown();

}  // namespace kest::sample
