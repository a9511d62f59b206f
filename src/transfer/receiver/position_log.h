#pragma once

#include <optional>

#include "geo/geo_point.h"
#include "platform/base/types.h"

namespace kest {

/// Appends fixes to "GPS.txt" in local time, or else to "GPS_UTC.txt", if the user has made one of
/// them in their state folder, or else in the data folder. It looks for them once, at the first
/// fix, and never makes them.
class CPositionLog {
public:
    /// Whether a line was written. `time` is in seconds since 1970 UTC.
    bool Write(CGeoPoint position, int64_t time);

private:
    void FindFile();

    /// Empty when there is no log.
    std::optional<Path> m_path;
    bool m_utc = false;
};

}  // namespace kest
