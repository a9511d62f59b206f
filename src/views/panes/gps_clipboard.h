#pragma once

// Waypoints and GPS routes to and from the clipboard, as GPS text. Each function reports its own
// failure and returns false.

#include <vector>

namespace kest {

class CKestGpsRoute;
class CKestWaypoint;

bool CopyGpsText(const std::vector<CKestWaypoint*>& waypoints);
bool CopyGpsText(const CKestGpsRoute& route);
/// Waypoints also join the active route at its 1-based `routePosition`, unless that is 0.
bool PasteGpsText(int routePosition);

}  // namespace kest
