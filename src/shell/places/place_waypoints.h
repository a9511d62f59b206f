#pragma once

#include <span>

#include "shell/places/place_search.h"

namespace kest {

class CKestView;

/// Makes a waypoint of each place, with names that the chosen receiver accepts. One place goes
/// through the waypoint editor; for several it asks how to name them.
void CreateWaypoints(CKestView& view, std::span<const FoundPlace> places);

}  // namespace kest
