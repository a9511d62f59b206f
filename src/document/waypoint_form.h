#pragma once

#include <QString>
#include <optional>

#include "geo/geo_point.h"

namespace kest {

/// An angle as an editor shows it. Parts that the coordinate format lacks are 0.
struct AngleFields {
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
    /// South or west.
    bool negative = false;

    bool operator==(const AngleFields&) const = default;
};

/// A position as an editor shows it: in the user's coordinate format and datum.
struct LocationForm {
    static LocationForm FromPoint(CGeoPoint point);
    /// NAD83.
    CGeoPoint ToPoint() const;
    bool operator==(const LocationForm&) const = default;

    /// Which of the two groups below is in use.
    bool utm = false;

    AngleFields latitude;
    AngleFields longitude;

    int zone = 0;
    bool northern = true;
    int easting = 0;
    int northing = 0;

    /// Names the datum and says where to change it.
    QString datumText;
};

enum class HourKind { Am, Pm, TwentyFour };

/// A date and a time as an editor shows them: UTC or local, as the user prefers.
struct TimeForm {
    /// From seconds since 1970 UTC.
    static TimeForm FromTime(int64_t time);
    /// 0 for an empty date. A day beyond the end of its month runs on into the next.
    int64_t ToTime() const;
    bool IsEmpty() const { return year == 0; }

    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    HourKind hourKind = HourKind::TwentyFour;
    bool utc = false;
};

/// The fields of the waypoint editor.
struct WaypointForm {
    static constexpr int kElevationNotAvailable = -999;

    QString name;
    LocationForm location;
    /// In metres or in feet, as `elevationInMetres` says.
    int elevation = kElevationNotAvailable;
    bool elevationInMetres = false;
    /// Empty for a waypoint without a time.
    TimeForm time;
    QString message;
    /// "Show this editor each time a new waypoint is created".
    bool showEditor = false;
};

}  // namespace kest
