#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "gps/halvoren/halvoren_sentences.h"

namespace kest {

/// "Downloading `what` from Halvoren. Please wait..."
QString DownloadingFromHalvoren(const QString& what);

/// The document's waypoint that each received waypoint became, by the name that the receiver holds
/// it under. An upload may have sent a waypoint under a shorter name, which the route sentences
/// then give; and during an import the document may hold two waypoints of one name.
using ArrivedNames = std::map<QString, CKestWaypoint*>;

/// Puts the sentences of one download into the document, and counts them.
class CHalvorenImport {
public:
    /// `readPlaces`, if given, gains the place of each waypoint that this download brings, and
    /// holds those that the downloads of the same import brought before, which track points may
    /// be (see CGpsImporter::SetReadWaypointPlaces).
    explicit CHalvorenImport(bool nad83, TrackChoice tracks = {},
                             std::vector<CGeoPoint>* readPlaces = nullptr)
        : m_importer(nad83, tracks), m_readPlaces(readPlaces) {
        if (readPlaces) m_importer.SetReadWaypointPlaces(*readPlaces);
    }

    void TakeWaypoint(std::string_view sentence);
    /// One that is not `intact` only counts as received.
    void TakeTrackPoint(std::string_view sentence, bool intact = true);
    void BreakTrack() { m_importer.BreakTrack(); }

    /// Notes the names in a route sentence, whose waypoints may still have to arrive.
    void CollectRoute(std::string_view sentence, RouteForm form);
    bool HasCollectedRoutes() const { return !m_collected.empty(); }
    bool IsRoutePoint(std::string_view name) const;
    /// Makes the collected routes from the document's waypoints, or forgets them. A point is the
    /// waypoint that arrived under its name in this download or in `earlier`, else the document's
    /// waypoint of that name.
    void CreateRoutes(const ArrivedNames& earlier = {});
    void DropRoutes() { m_collected.clear(); }
    /// Adds the result line for routes, and warns if any lacks a waypoint.
    void ReportRoutes(QString* result) const;

    /// Waypoints or track points.
    int GetReceived() const { return m_received; }
    int GetImported() const { return m_imported; }
    int GetCreatedRoutes() const { return m_createdRoutes; }
    const CGpsImporter& GetImporter() const { return m_importer; }
    const ArrivedNames& GetArrivedNames() const { return m_arrived; }

private:
    CGpsImporter m_importer;
    std::vector<CGeoPoint>* const m_readPlaces;
    std::vector<RouteMessage> m_collected;
    ArrivedNames m_arrived;
    int m_received = 0;
    int m_imported = 0;
    int m_seenRoutes = 0;
    int m_createdRoutes = 0;
    int m_routePoints = 0;
    bool m_lostRoutePoint = false;
};

}  // namespace kest
