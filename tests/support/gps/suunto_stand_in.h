#pragma once

#include <set>

#include "support/gps/receiver_data.h"

namespace kest::test {

/// The receiver behind the stand-in "libx9.so". `data.waypoints` is its route 1, "MyPoints".
struct SuuntoDevice {
    ReceiverData data = SampleReceiverData();
    /// What the search answers.
    int port = 3;
    /// Calls that fail: "PutRoute", or with their index, "GetRoutePoints 2".
    std::set<std::string> failing;
};

/// The library has one, for as long as it is loaded.
SuuntoDevice& SimulatedSuunto();

}  // namespace kest::test
