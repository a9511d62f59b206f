#pragma once

#include <map>

#include "platform/base/types.h"
#include "support/gps/receiver_data.h"

namespace kest::test {

struct GarminMessage {
    int id = 0;
    Bytes data;
};
using GarminMessages = std::vector<GarminMessage>;

/// What a Garmin receiver does with whole packets, whichever way they travel. It uses the records
/// D108, D202 (or D201 where the protocol array says so), D210, D310 and D301. Like a receiver, it
/// keeps one waypoint of each name and one route of each name, or of each number with D201: what
/// arrives under a name or number that it holds replaces what it held.
class GarminDevice {
public:
    /// All packets but acknowledgements.
    GarminMessages heard;
    /// By command number: records to send, between the count and the end, in place of the data.
    std::map<int, GarminMessages> script;
    /// The protocol array.
    Bytes protocols{'A', 100, 0,   'D', 108, 0,  'A', 201, 0,  'D', 202, 0,  'D', 108,
                    0,   'D', 210, 0,   'A', 45, 1,   'D', 54, 1,   'D', 45, 1};
    /// Names that arrive are cut to this length, as on a receiver of short names.
    size_t longestName = std::string::npos;
    /// The same for route names.
    size_t longestRouteName = std::string::npos;

    /// Announces route headers D201, which carry a number, in place of D202. Route n is then the
    /// n-th of the data.
    void NumberRoutes();

protected:
    GarminMessages Answer(const GarminMessage& message, ReceiverData& data);

private:
    GarminMessages RunCommand(int command, const ReceiverData& data) const;
    /// D201 or D202, as the protocol array has it.
    int RouteHeaderType() const;
    ReceiverPoint& Store(const ReceiverPoint& point, ReceiverData& data) const;
    void StoreRouteHeader(const Bytes& header, ReceiverData& data);

    /// The place of the route whose points are arriving.
    size_t m_route = 0;
};

}  // namespace kest::test
