#pragma once

#include <QString>

#include "geo/datum.h"
#include "geo/geo_format.h"
#include "geo/geo_point.h"

// Positions and measures as the preferences ask them to be shown. Points passed in are NAD83.

namespace kest {

bool IsUtmDisplayed();
/// The form of latitudes and longitudes; meaningless while UTM is displayed.
CoordinateFormat GetDisplayCoordinateFormat();
Datum GetDisplayDatum();
CGeoPoint ToDisplayDatum(CGeoPoint point);

/// The pieces of a position's text.
struct PositionText {
    explicit PositionText(CGeoPoint point);

    /// The easting and the northing, or the latitude and the longitude.
    QString first;
    QString second;
    /// Empty unless UTM is displayed.
    QString zone;
};

/// On one line: "37°30.000' N, 119°15.000' W". `withDatum` adds the UTM zone and the datum.
QString FormatPosition(CGeoPoint point, bool withDatum = false);

DistanceUnit GetDisplayDistanceUnit();
QString FormatUserDistance(uint32_t feet, UnitSuffix suffix);
/// "1234 ft." or "-3 m" as the elevation preference asks, or empty for a preference that names
/// neither. Metres are rounded half away from zero, so -10 feet (-3.05 m) read -3 m.
QString FormatUserElevation(int feet);

}  // namespace kest
