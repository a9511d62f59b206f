#pragma once

#include "fuzz/fuzz_input.h"
#include "transfer/gps_data.h"

namespace kest::fuzz {

/// What the GPS readers promise: with an error, no data.
inline void ExpectEmptyOnError(const GpsReadResult& read) {
    const GpsData& data = read.data;
    Expect(read.Ok() || (data.waypoints.empty() && data.routes.empty() && data.tracks.empty()),
           "a reader that fails gives no data");
}

}  // namespace kest::fuzz
