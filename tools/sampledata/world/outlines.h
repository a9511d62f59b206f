#pragma once

#include <span>

#include "sampledata/world/geometry.h"

// A freehand sketch of North America and Hawaii: good enough to recognise, and for nothing else.

namespace kest::sample {

/// The closed shores of land masses and lakes. Land is what lies inside an odd number of them.
const std::vector<Line>& Shores();
bool IsLand(Spot spot);

/// `line` with the small bends of a natural one between its points.
Line Roughened(const Line& line);

const std::vector<Line>& GreatRivers();
const std::vector<Line>& GreatHighways();
const std::vector<Line>& StateBorders();
const std::vector<Line>& NationalBorders();
/// Closed lines around the neighbouring countries, reaching out to sea.
const std::vector<Line>& ForeignLands();

enum class NameKind { State, City, Sea };

struct AtlasName {
    const char* text;
    Spot spot;
};
std::span<const AtlasName> AtlasNames(NameKind kind);

}  // namespace kest::sample
