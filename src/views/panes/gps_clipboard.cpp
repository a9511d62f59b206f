/*
 * Turns waypoints or a route into text on the clipboard and reads such text back in. Both copy
 * functions build the text in a transfer object, starting with the header line, and return the
 * result of CopyToClipboard. A Formatting object in each function keeps the wait cursor and the
 * status message up for as long as it lives.
 */
#include "views/panes/gps_clipboard.h"

#include "document/kest_doc.h"
#include "platform/services/input_check.h"
#include "platform/services/status.h"
#include "transfer/ui/gps_transfer.h"

namespace kest {
namespace {

struct Formatting {
    WaitCursor wait;
    ScopedStatus status{"Formatting KEST! GPS data..."};
};

}  // namespace

// An empty list still copies the header line. Each pointer is dereferenced, so none may be null.
bool CopyGpsText(const std::vector<CKestWaypoint*>& waypoints) {
    const Formatting busy;
    CGpsTransfer transfer = CGpsTransfer::ForClipboard();
    transfer.m_strText = transfer.FormatHeaderLine();
    for (const CKestWaypoint* waypoint : waypoints)
        transfer.m_strText += transfer.FormatWaypointLine(*waypoint);
    return transfer.CopyToClipboard();
}

bool CopyGpsText(const CKestGpsRoute& route) {
    const Formatting busy;
    CGpsTransfer transfer = CGpsTransfer::ForClipboard();
    transfer.m_strText = transfer.FormatHeaderLine() + transfer.FormatRouteHeader(route, 1);
    for (const CKestWaypoint* waypoint : route.GetWaypoints())
        transfer.m_strText += transfer.FormatWaypointLine(*waypoint, true);
    transfer.m_strText += transfer.FormatRouteEnd();
    return transfer.CopyToClipboard();
}

bool PasteGpsText(int routePosition) {
    {
        const Formatting busy;
        // A failed paste returns before the document is told of a change.
        if (!CGpsTransfer().PasteFromClipboard(routePosition)) return false;
    }
    // After the status message is back, so that the list's new count stays on show.
    GetActiveDocument()->OnObjectsChanged(nullptr, true);
    return true;
}

}  // namespace kest
