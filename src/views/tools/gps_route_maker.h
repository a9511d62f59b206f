#pragma once

namespace kest {

class CKestRoute;
class CKestView;

/// Runs the GPS Route Wizard and puts waypoints along `route`, joined as a new GPS route that
/// becomes the active one. The map goes to each in turn for its elevation. Cancel creates nothing.
void CreateGpsRouteFromRoute(CKestView& view, CKestRoute& route);

}  // namespace kest
