#pragma once

#include "support/objectdb/layout_writer.h"

namespace kest::test {

enum class TrackStorage {
    Volume,
    /// Track points go to Filevault, which does not roll back.
    Filevault,
};

/// The layout of a handheld's database, as Tracklane expects to find it. Names of waypoints, routes
/// and tracks are unique, so that sending a file twice meets key conflicts.
LayoutFile HandheldLayout(TrackStorage tracks = TrackStorage::Volume);

}  // namespace kest::test
