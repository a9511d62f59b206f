#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "gps/link/gps_importer.h"
#include "gps/plan/route_room.h"

namespace kest {

/// The Halvoren operations of CGpsLink, which says what they do. `nad83` is the link's datum.
class CHalvorenProtocol {
public:
    virtual ~CHalvorenProtocol() = default;

    virtual bool GetVersion(QString* version) = 0;
    /// In the receiver's datum.
    virtual std::optional<GpsPoint> GetFix(bool standardSentences) = 0;
    virtual bool DownloadWaypoints(QString* result, bool nad83) = 0;
    virtual bool DownloadRoutes(QString* result, bool haveWaypoints, bool nad83) = 0;
    virtual bool DownloadTracks(QString* result, TrackChoice choice, bool nad83) = 0;
    virtual bool UploadWaypoints(bool selectedOnly, QString* result, bool nad83) = 0;
    virtual bool UploadRoutes(bool activeOnly, QString* result, bool waypointsUploaded,
                              bool nad83) = 0;
    /// The routes that an upload of routes would find on the receiver; nothing when it did not
    /// answer.
    virtual std::optional<HeldRoutePlaces> ReadHeldRoutePlaces(bool nad83) = 0;

protected:
    /// Where the waypoints lie that the downloads of this link brought, for its track points.
    std::vector<CGeoPoint> m_readWaypointPlaces;
};

}  // namespace kest
