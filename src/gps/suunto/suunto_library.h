#pragma once

// What we expect of the library for Suunto receivers, "libx9.so". Its functions have C names, and
// are looked up by them. Routes and tracks count from 1. Latitudes and longitudes are in 10^-7
// degree and elevations in metres.

#include <cstddef>
#include <cstdint>

namespace kest::suunto {

inline constexpr int32_t kFailure = -1;
/// The route that is the receiver's list of points.
inline constexpr int32_t kMyPoints = 1;
inline constexpr size_t kNameSize = 20;

struct RouteHeader {
    char name[kNameSize];
    int32_t pointCount;
    int32_t reserved;
};
static_assert(sizeof(RouteHeader) == 28);

struct RoutePoint {
    char name[kNameSize];
    int32_t latitude;
    int32_t longitude;
    int32_t elevation;
};
static_assert(sizeof(RoutePoint) == 32);

/// Only the count is known; the rest is room for what the library writes.
struct TrackHeader {
    uint8_t before[24];
    int32_t pointCount;
    uint8_t after[228];
};

/// Without padding: the local year, month, day, hour, minute and second, the latitude, longitude
/// and elevation, each of 32 bits, and six more bytes.
inline constexpr size_t kTrackPointSize = 42;
inline constexpr size_t kSettingsSize = 60;

/// The handshake is the time in seconds, with this in the upper half.
inline constexpr uint64_t kHandshakeMark = 0x4B455354;

/// The port, or less than 1.
using SearchOnPorts = int32_t(uint64_t handshake);
/// These two return 0 for success.
using GetSettings = int32_t(uint8_t* settings);
using PutRoute = int32_t(RouteHeader header, const RoutePoint* points);
/// GetRouteCount, which includes kMyPoints, and GetTrackCount. Negative for a failure.
using GetCount = int32_t();
// The rest return kFailure or something else.
using GetRouteHeader = int32_t(int32_t route, RouteHeader* header);
using GetRoutePoints = int32_t(int32_t route, RoutePoint* points);
using GetTrackHeader = int32_t(int32_t track, TrackHeader* header);
using GetTrackPoints = int32_t(int32_t track, uint8_t* points);
using DeleteRoute = int32_t(int32_t route);

}  // namespace kest::suunto
