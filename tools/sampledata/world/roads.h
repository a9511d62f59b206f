#pragma once

#include <string>

#include "sampledata/world/geometry.h"

namespace kest::sample {

enum class RoadKind { Highway, Road, Street, Trail };

struct Road {
    std::string name;  ///< The stretches of a highway share theirs.
    RoadKind kind = RoadKind::Road;
    Line line;
};

/// The highways and roads between the towns of Places(), the towns' streets, and the trails that
/// climb the summits near kCentre. They keep to gentle ground and out of the lake.
const std::vector<Road>& Roads();

}  // namespace kest::sample
