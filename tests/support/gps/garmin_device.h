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
/// D108, D202, D210, D310 and D301.
class GarminDevice {
public:
    /// All packets but acknowledgements.
    GarminMessages heard;
    /// By command number: records to send, between the count and the end, in place of the data.
    std::map<int, GarminMessages> script;
    /// The protocol array.
    Bytes protocols{'A', 100, 0,   'D', 108, 0,  'A', 201, 0,  'D', 202, 0,  'D', 108,
                    0,   'D', 210, 0,   'A', 45, 1,   'D', 54, 1,   'D', 45, 1};

protected:
    GarminMessages Answer(const GarminMessage& message, ReceiverData& data);

private:
    GarminMessages RunCommand(int command, const ReceiverData& data);
};

}  // namespace kest::test
