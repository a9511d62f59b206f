#pragma once

#include <QString>

#include "transfer/text/delimited_text.h"
#include "transfer/text/gps_text.h"

namespace kest {

class CKestGpsRoute;
class CKestWaypoint;

/// One import or export between the active document and a receiver, a file or the clipboard. Make
/// it on the stack and set what the transfer needs.
class CGpsTransfer {
public:
    /// Ready for the clipboard: the program's own GPS text, in the datum and the time zone that the
    /// user has chosen for display.
    static CGpsTransfer ForClipboard();

    // Lines for m_strText, in the style, datum and time zone of m_export.

    QString FormatHeaderLine() const { return GetTextFormat().HeaderLine(); }
    QString FormatRouteHeader(const CKestGpsRoute& route, int number) const;
    QString FormatRouteEnd() const { return GetTextFormat().RouteEnd(); }
    QString FormatWaypointLine(const CKestWaypoint& waypoint, bool routePoint = false) const;

    /// Puts m_strText on the clipboard. Reports its own failure.
    bool CopyToClipboard() const;
    /// Imports the GPS text on the clipboard, or says why it cannot. A route becomes a new, active
    /// GPS route. Waypoints also join the active route at its 1-based `position`, unless that is 0.
    bool PasteFromClipboard(int position);

    QString m_strText;
    GpsExportPrefs m_export;

private:
    GpsTextFormat GetTextFormat() const;
};

}  // namespace kest
