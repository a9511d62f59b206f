#pragma once

namespace kest::filevault {

/// Metres between two points given in degrees, on the Krassovsky 1940 ellipsoid (Vincenty's
/// inverse solution). Stored track lengths were summed on this ellipsoid, so it differs on purpose
/// from the one the map uses. Nearly antipodal points give an approximation.
double GeodesicDistance(double latitude1, double longitude1, double latitude2, double longitude2);

}  // namespace kest::filevault
