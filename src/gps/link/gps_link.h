#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "geo/geo_point.h"
#include "gps/link/gps_importer.h"
#include "gps/link/receiver_make.h"
#include "gps/link/track_builder.h"
#include "gps/link/traffic_log.h"
#include "gps/plan/route_room.h"

namespace kest {

class CGarminProtocol;
class CHalvorenProtocol;
struct GarminDrive;

/// The capacities of an Eagle receiver.
struct EagleUnitInfo {
    int waypointSlots = 0;
    int routeSlots = 0;
    int waypointsPerRoute = 0;
    int trackCount = 0;
};

/// A link to a GPS receiver on a serial port, and the base of the other links. Set the three
/// fields, open it, and call the operations of the receiver's make.
///
/// Operations block the user-interface thread, each within its time limits, and show the wait
/// cursor, status texts and progress. They return false for a receiver that fails and leave the
/// message to the caller. Downloads go into the active document, where what arrived before a
/// failure stays (see CGpsImporter). A transfer appends a line with its counts to `result`, which
/// may be null. "Selected" waypoints and route numbers come from CGpsHost. Times are seconds since
/// 1970 UTC, and outputs change only on success.
class CGpsLink {
public:
    CGpsLink();
    virtual ~CGpsLink();

    /// Closes the link first if it is open. A Halvoren receiver takes three seconds to wake.
    virtual bool OpenLink();
    /// Writes the traffic log and lets go of the receiver. The destructor does so too.
    virtual bool CloseLink();
    /// Whether the last OpenLink failed for want of the serial port's device: the receiver or its
    /// adapter is not plugged in, rather than held by another program.
    bool PortIsMissing() const;
    /// Whether the open serial port's device went away during a transfer, as it does when the
    /// receiver is unplugged: it will not answer again until it is opened anew.
    bool PortIsGone() const;

    /// Asks the open receiver what every model of its make answers and puts the answer for the
    /// user in `answer`, which may be null: a Garmin its time (or the drive that it shows as), a
    /// Halvoren its version, an Eagle its session, a Suunto the port on which it was found. False
    /// for silence and for a make without such a question. See Identification for when to ask.
    virtual bool Identify(QString* answer);
    /// Set when opening found a Garmin that shows as a drive. The Garmin operations then fail:
    /// exchange the GPX files that this names.
    virtual const std::optional<GarminDrive>& GetGarminDrive() const;

    // Garmin. Cancelling a download makes it false.

    /// Asks for the record types; without it they follow from the preference ProtocolCode.
    bool GarminGetCapabilities();
    bool GarminGetTime(int64_t& time);
    bool GarminGetPosition(CGeoPoint& position);
    bool GarminPowerOff();
    bool GarminDownloadWaypoints(QString* result);
    bool GarminDownloadRoutes(QString* result);
    bool GarminDownloadTracks(QString* result, bool asWaypoints, bool asRoutes);
    bool GarminUploadWaypoints(bool selectedOnly, QString* result);
    bool GarminUploadRoutes(bool activeOnly, QString* result);
    /// The routes that the receiver holds; nothing when it did not answer.
    std::optional<HeldRoutePlaces> GarminReadHeldRoutePlaces();

    // Halvoren. Cancelling a download ends it as a success.

    bool HalvorenGetVersion(QString* version);
    /// With `standardSentences` it only listens, which suits any NMEA receiver.
    bool HalvorenGetFix(CGeoPoint& position, int64_t& time, bool standardSentences);
    /// This one replaces the text in `result`.
    bool HalvorenDownloadWaypoints(QString* result);
    /// Routes name their waypoints, which are fetched as well unless `haveWaypoints`.
    bool HalvorenDownloadRoutes(QString* result, bool haveWaypoints);
    bool HalvorenDownloadTracks(QString* result, bool asWaypoints, bool asRoutes);
    bool HalvorenUploadWaypoints(bool selectedOnly, QString* result);
    bool HalvorenUploadRoutes(bool activeOnly, QString* result, bool waypointsUploaded);
    /// The routes that an upload of routes would find; nothing when the receiver did not answer.
    std::optional<HeldRoutePlaces> HalvorenReadHeldRoutePlaces();

    // Eagle and Lowrance. Cancelling a download ends it as a success.

    /// `session` gets "Session ID = 7".
    bool EagleCheckLink(QString* session);
    /// What each waypoint slot holds; false when the receiver failed.
    bool EagleReadWaypointSlots(std::vector<std::optional<GpsPoint>>& contents);
    /// The routes that the receiver holds through the slots of `contents`; nothing when it failed.
    std::optional<HeldRoutePlaces> EagleReadHeldRoutePlaces(
        const std::vector<std::optional<GpsPoint>>& contents);
    bool EagleDownloadWaypoints(QString* result);
    bool EagleDownloadRoutes(QString* result);
    /// False also for a receiver without tracks.
    bool EagleDownloadTracks(QString* result, bool asWaypoints, bool asRoutes);
    /// Fills the slots from `firstNumber` (from 1) on; `clearOthers` empties the rest. With
    /// `keepHeld` a waypoint that the receiver holds in a slot that the upload leaves alone is not
    /// written again.
    bool EagleUploadWaypoints(bool selectedOnly, QString* result, int firstNumber, bool clearOthers,
                              bool keepHeld = false);
    /// Without `withWaypoints`, all waypoints must have been uploaded with the same `firstNumber`
    /// and `keepHeld`.
    bool EagleUploadRoutes(bool activeOnly, QString* result, int firstNumber, bool withWaypoints,
                           bool clearOthers, bool keepHeld = false);

    // The track of live tracking; see CTrackBuilder.

    bool HasTrack() const { return m_track.HasTrack(); }
    void BeginTrack(CGeoPoint start) { m_track.BeginTrack(start); }
    void AddTrackPoint(CGeoPoint point, bool redraw) { m_track.AddTrackPoint(point, redraw); }
    void EndTrack() { m_track.EndTrack(); }

    /// The n of "COM" n; see PortDevice.
    int m_nPort = 1;
    int m_nBaudRate = 9600;
    /// False for a receiver set to NAD27, whose positions are shifted on their way in and out.
    bool m_bNad83 = false;

protected:
    /// How the operations above reach the receiver.
    virtual CGarminProtocol& Garmin();
    virtual CHalvorenProtocol& Halvoren();

    CTrafficLog m_log;

private:
    struct Serial;

    bool GarminIdentify(QString* answer);

    std::unique_ptr<Serial> m_serial;
    CTrackBuilder m_track;
};

}  // namespace kest
