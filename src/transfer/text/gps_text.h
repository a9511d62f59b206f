#pragma once

// The program's own GPS text, and a plain table of the same values (docs/formats/gps_text.md).

#include "transfer/gps_data.h"

namespace kest {

/// The preferences store these numbers.
enum class TextStyle { KestGpsText, Table };

/// The values of the preference CoordDisplay.
enum class TextCoordinates { DegMinSec, DegMin, Degrees, Utm };

/// Makes the lines of a text, each with its CR LF.
struct GpsTextFormat {
    /// With the coordinate form and the elevation unit that the user has chosen for display. A
    /// table always has decimal degrees.
    static GpsTextFormat FromPreferences(TextStyle style, bool nad83, bool localTime);

    QString HeaderLine() const;
    QString RouteHeader(const QString& name, int number) const;
    /// Empty in the program's own style.
    QString RouteEnd() const;
    QString PointLine(const GpsRecord& point, bool routePoint) const;
    /// The header, the waypoints and the routes.
    QString Write(const GpsData& data) const;

    TextStyle style = TextStyle::KestGpsText;
    TextCoordinates coordinates = TextCoordinates::Degrees;
    bool nad83 = true;
    bool elevationInMeters = false;
    bool localTime = false;
};

/// Whether `text` begins with the header of the program's own style.
bool IsKestGpsText(const QString& text);

/// Reads a text of the program's own style, whose header says how.
GpsReadResult ReadKestGpsText(const QString& text);

}  // namespace kest
