#pragma once

#include "platform/base/types.h"

namespace kest {

class CTrafficLog;

/// The record layouts that a receiver uses, by their numbers: 108 is D108.
class CGarminTypes {
public:
    /// Takes the types that we support from a protocol array. `withA302` also accepts that track
    /// protocol. Each type taken goes to `log`, if there is one.
    void ReadProtocols(ByteSpan array, bool withA302, CTrafficLog* log);
    void Forget() { m_known = false; }

    // What was announced, or else what the preference ProtocolCode says.

    int Waypoint() const;
    int RouteHeader() const;
    int RouteWaypoint() const;
    /// Whether a D210 record stands between the waypoints of a route.
    bool HasRouteLinks() const;
    /// Receivers with D110 waypoints have one of two layouts; only a `longRecord` fits D302.
    int TrackPoint(bool longRecord) const;

private:
    struct Slot;
    struct Protocol;
    static const Protocol* FindProtocol(int number, bool withA302);

    int AnnouncedOr(int announced, int fallback) const;

    bool m_known = false;
    int m_waypoint = 0;
    int m_routeHeader = 0;
    int m_routeWaypoint = 0;
    int m_routeLink = 0;
    int m_trackHeader = 0;
    int m_trackPoint = 0;
};

}  // namespace kest
