#pragma once

// Between GpsData and the active document, which must exist.

#include <QStringList>

#include "transfer/gps_counts.h"
#include "transfer/gps_data.h"

namespace kest {

class CKestGpsRoute;
class CKestWaypoint;

/// What an export takes, in the order of the wizard's choices.
enum class ExportScope { Everything, AllWaypoints, AllRoutes, SelectedWaypoints, ActiveRoute };

bool HasWaypoints(ExportScope scope);
bool HasRoutes(ExportScope scope);

GpsRecord ToRecord(const CKestWaypoint& waypoint);
GpsData CollectFromDocument(ExportScope scope);
GpsCounts CountObjects(const GpsData& data);

/// What an import takes.
struct ImportKinds {
    bool HasTracks() const { return tracksAsWaypoints || tracksAsRoutes; }

    bool waypoints = true;
    bool routes = true;
    /// A numbered waypoint for each track point.
    bool tracksAsWaypoints = false;
    /// A freehand route for each stretch of a track.
    bool tracksAsRoutes = true;
};

struct ImportReport;

/// Adds the chosen kinds and says what became of each object. A point without a name gets a
/// number, and one that the document has already is not doubled. A track becomes one freehand
/// route for each of its segments, split at gaps as the preferences say, when it begins in the
/// current region. The points that the reader left out are told for the chosen kinds. Follow with
/// FinishImport.
ImportReport AddToDocument(const GpsData& data, const ImportKinds& kinds,
                           const LeftOutPoints& leftOut = {});

/// Adds everything and leaves the last route active. The waypoints also join the route that was
/// active, from its 1-based `routePosition` on, unless that is 0. Follow with FinishImport.
void PasteIntoDocument(const GpsData& data, int routePosition);

/// After any import: settles the waypoint names, asking the user where it must, and redraws.
/// Returns what that took away: the waypoints joined to one of their name and place, or replaced by
/// the user's choice, and the GPS routes that became repeats of others so.
GpsCounts FinishImport();
/// FinishImport for what AddToDocument added: a waypoint of the source whose naming the user
/// cancels is left out, and the report counts it so.
void FinishImport(ImportReport& report);

}  // namespace kest
