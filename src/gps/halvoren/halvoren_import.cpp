/*
 * Takes in the sentences of a download and passes on waypoints, track points and routes to the
 * importer. Waypoints are remembered by name as they arrive, while route sentences are merely
 * collected. CreateRoutes has to come after both, since it turns the collected names into
 * waypoints. The counters filled on the way feed the report.
 */
#include "gps/halvoren/halvoren_import.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "document/kest_doc.h"
#include "gps/link/gps_importer.h"
#include "gps/link/transfer_support.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest {

QString DownloadingFromHalvoren(const QString& what) {
    return QString("Downloading %1 from Halvoren. Please wait...").arg(what);
}

void CHalvorenImport::TakeWaypoint(std::string_view sentence) {
    ++m_received;
    if (const std::optional<GpsPoint> point = HalvorenParseWaypoint(sentence)) {
        if (CKestWaypoint* waypoint = m_importer.AddReceivedWaypoint(*point)) {
            // If a name arrives twice, routes get the later waypoint.
            m_arrived[point->name] = waypoint;
            if (m_readPlaces) m_readPlaces->push_back(waypoint->GetPosition());
        }
        // Counts each sentence that could be parsed, also when the importer returned no waypoint.
        ++m_imported;
    }
}

void CHalvorenImport::TakeTrackPoint(std::string_view sentence, bool intact) {
    SetStatusMessage(DownloadingFromHalvoren(QString("track point %1").arg(m_received++)));
    // A damaged sentence still counts as received and moves the progress on.
    if (!intact) return;
    if (const std::optional<GpsPoint> point = HalvorenParseTrackPoint(sentence)) {
        m_importer.AddTrackPoint(*point);
        ++m_imported;
    }
}

void CHalvorenImport::CollectRoute(std::string_view sentence, RouteForm form) {
    SetStatusMessage(
        QString("Collecting info for route %1 from Halvoren. Please wait...").arg(m_seenRoutes));
    const std::optional<RouteMessage> message = ParseRouteMessage(sentence, form);
    if (!message) return;
    // Sentences in a row with the same route name add to one route. With A, A, B, A there are
    // three entries, as just the last one is compared.
    if (m_collected.empty() || m_collected.back().route != message->route) {
        m_collected.push_back({message->route, {}});
        ++m_seenRoutes;
    }
    std::ranges::copy(message->points, std::back_inserter(m_collected.back().points));
}

// Compares names as they were received, before conversion to Unicode. It finds nothing after
// CreateRoutes, which empties the collection.
bool CHalvorenImport::IsRoutePoint(std::string_view name) const {
    return std::ranges::any_of(m_collected, [&](const RouteMessage& route) {
        return std::ranges::find(route.points, name) != route.points.end();
    });
}

// A name is looked up among the waypoints of this download first, then among `earlier`, and last
// in the document, so that a fresh waypoint wins over an old one of the same name.
void CHalvorenImport::CreateRoutes(const ArrivedNames& earlier) {
    const auto arrivedAs = [&](const QString& name) {
        const auto found = m_arrived.find(name);
        if (found != m_arrived.end()) return found->second;
        const auto before = earlier.find(name);
        return before != earlier.end() ? before->second : GetActiveDocument()->FindWaypoint(name);
    };
    for (const RouteMessage& route : std::exchange(m_collected, {})) {
        // A route without points is not created, though it was counted as seen.
        if (route.points.empty()) continue;
        m_importer.BeginRoute(FromCp1252(route.route));
        ++m_createdRoutes;
        for (const std::string& name : route.points) {
            CKestWaypoint* waypoint = arrivedAs(FromCp1252(name));
            if (waypoint && m_importer.AddToRoute(waypoint)) {
                ++m_routePoints;
            } else {
                // Set for a name found nowhere and for a waypoint that the route did not take; the
                // rest of the route still goes on.
                m_lostRoutePoint = true;
            }
        }
    }
}

void CHalvorenImport::ReportRoutes(QString* result) const {
    AppendResult(result, RoutesReadLines(m_seenRoutes, m_routePoints, m_importer));
    if (m_lostRoutePoint) {
        ShowWarning("Some of the waypoints in the routes did not import properly!");
    }
}

}  // namespace kest
