#pragma once

#include "support/gps/simulated_receiver.h"

namespace kest::test {

/// A receiver with numbered slots: the places in `data.waypoints` and `data.routes`. A waypoint
/// without a name is an empty slot, and the receiver's clock shows UTC. A route goes through slot
/// numbers, as the unit's do: from its first request on, the points of `data.routes` are what
/// those slots hold.
class EagleReceiver : public SerialReceiver {
public:
    static constexpr char kMake[] = "Eagle / Lowrance";

    struct Request {
        int command = 0;
        Bytes data;
    };

    /// The data of the requests with this command.
    std::vector<Bytes> Heard(int command) const;

    int waypointSlots = 10;
    int routeSlots = 4;
    int waypointsPerRoute = 6;
    uint8_t sessionId = 7;

private:
    void Hear(uint8_t byte) override;
    Bytes Answer(const Request& request);
    Bytes UnitInfo() const;
    Bytes ReadWaypoint(size_t slot) const;
    Bytes ReadRoute(size_t slot) const;
    void WriteWaypoint(const Bytes& record);
    void WriteRoute(const Bytes& record);
    Bytes BeginTrack(size_t track);
    Bytes NextTrackPoints(size_t count);

    /// Takes the slots of the routes from the names of their points, at the first request.
    void NumberRoutes();
    /// Gives the routes the points that their slots hold now.
    void FollowSlots();

    Bytes m_incoming;
    /// The waypoint slots of each route, once numbered.
    std::optional<std::vector<std::vector<uint16_t>>> m_routeSlots;
    std::vector<Request> m_heard;
    /// The track being read, from the point that was sent last.
    ReceiverPoints m_track;
};

}  // namespace kest::test
