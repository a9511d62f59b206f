#pragma once

#include <string>
#include <vector>

#include "gps/link/gps_link.h"
#include "platform/base/shared_library.h"

namespace kest {

class CGpsImporter;
class CKestWaypoint;
struct TrackChoice;

/// A link to a Suunto receiver through its maker's library (suunto_library.h). It has operations
/// of its own, which fail while the library is not loaded. Positions are never shifted.
class CGpsSuuntoLink final : public CGpsLink {
public:
    /// Loads the library. False also when the preferences name another make.
    bool OpenLink() override;
    bool CloseLink() override;
    /// Searches the ports. Where the `answer` is wanted, as in the connection test, it also reads
    /// the receiver's settings.
    bool Identify(QString* answer) override;

    /// The port on which the receiver was found; below 1 if it was not.
    int SearchOnPorts();
    /// 0 when the receiver gave its settings, else -1.
    int GetSettings();

    /// The receiver's point list "MyPoints".
    bool DownloadWaypoints(QString* result);
    bool DownloadRoutes(QString* result);
    bool DownloadTracks(QString* result, bool asWaypoints, bool asRoutes);
    /// The waypoints become a route of the receiver, named after today's date.
    bool UploadWaypoints(bool selectedOnly, QString* result);
    /// Offers to delete the receiver's routes first. Cancel there sends nothing and is a success.
    /// Then asks before a route goes that is longer than a route of the receiver, and No there
    /// calls the upload off (WasCalledOff).
    bool UploadRoutes(bool activeOnly, QString* result);

private:
    /// Each returns the number of points, or -1 for a failure, which adds nothing.
    int ReadRoute(int index, CGpsImporter& importer);
    int ReadTrack(int index, TrackChoice choice, CGpsImporter& importer);
    bool OfferToClearRoutes();
    /// The routes beside the point list "MyPoints"; those that cannot be read are left out.
    HeldRoutePlaces ReadHeldRoutePlaces();

    SharedLibrary m_library;
    /// The waypoints whose new details the routes of this upload took into the receiver's lists
    /// of earlier uploads' waypoints, as after a read back gave the map such a list as a route.
    std::vector<const CKestWaypoint*> m_sentWithRoutes;
};

/// The most characters of a name that a Suunto gets, whatever the model's settings say.
size_t SuuntoNameLength();
/// A name as a Suunto gets it, a waypoint's or a route's: as typed, in the characters that it
/// takes (ToReceiverName), cut to SuuntoNameLength and without blanks at the end.
std::string ToSuuntoName(const QString& name);

}  // namespace kest
