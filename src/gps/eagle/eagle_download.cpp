/*
 * Downloads waypoints, routes and tracks from an Eagle receiver and passes them to a CGpsImporter.
 * Each download asks for the unit info first, since it gives the number of slots, and then lets
 * ForEachSlot run a lambda that reads and decodes one slot. The lambda returns false to end the
 * download, while lesser damage is noted in a flag and reading goes on. The result text is written
 * even after a slot has failed, with the counts reached by then. ReadWaypointSlots runs its own
 * loop and returns the contents without importing them.
 */
#include "gps/eagle/eagle_protocol.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>
#include "gps/link/gps_importer.h"
#include "gps/link/time_limits.h"
#include "platform/base/byte_writer.h"
#include "platform/services/prompts.h"

namespace kest {
namespace {

constexpr int kPointsPerRequest = 40;

}  // namespace

// What ReadTrack adds up over the tracks of one download. DownloadTracks makes the result text
// from the counts and lets `lostPoints` turn its return value to false.
struct CEagleProtocol::TrackTally {
    /// Track points carry no time, and the waypoints made of them get none.
    const int64_t time = kNoTime;
    int tracks = 0;
    int points = 0;
    bool lostPoints = false;
};

// Calls `read` for the slots in rising order and returns false as soon as it does. A cancel is
// looked for after the read, so the slot just read still counts, and it ends the loop with true:
// callers treat a cancelled download as complete.
bool CEagleProtocol::ForEachSlot(int count, const QString& kind,
                                 const std::function<bool(int slot)>& read) {
    const ScopedStatus status(QString("Downloading %1s from Eagle. Please wait...").arg(kind));
    ScopedProgress progress(
        QString("Downloading %1 %2s from Eagle. Please Wait...").arg(count).arg(kind), count);
    for (int slot = 0; slot < count; ++slot) {
        SetStatusMessage(QString("Validating Eagle %1 number %2 of %3. Please wait...")
                             .arg(kind)
                             .arg(slot + 1)
                             .arg(count));
        if (!read(slot)) return false;
        if (CheckCancel()) break;
        progress.Step();
    }
    return true;
}

// The index in the result is the slot number, so a slot without a readable waypoint still gets an
// empty entry. One unanswered slot discards the whole list. Positions are converted here, whereas
// the downloads hand them over as read to an importer built with `m_nad83`.
std::optional<std::vector<std::optional<GpsPoint>>> CEagleProtocol::ReadWaypointSlots() {
    const TransferScope scope;
    const std::optional<EagleUnitInfo> unit = GetUnitInfo();
    if (!unit) return std::nullopt;
    const ScopedStatus status("Reading the waypoints that the GPS receiver holds. Please wait...");
    std::vector<std::optional<GpsPoint>> contents;
    for (int slot = 0; slot < unit->waypointSlots; ++slot) {
        const Reply reply = ReadSlot(Command::ReadWaypoint, slot);
        if (!reply.answered) return std::nullopt;
        std::optional<GpsPoint> point = ReadEagleWaypoint(reply.data);
        if (point) point->position = FromReceiverDatum(point->position, m_nad83);
        contents.push_back(std::move(point));
    }
    return contents;
}

bool CEagleProtocol::DownloadWaypoints(QString* result) {
    const TransferScope scope;
    const std::optional<EagleUnitInfo> unit = GetUnitInfo();
    if (!unit) return false;

    CGpsImporter importer(m_nad83);
    int imported = 0;
    const bool complete = ForEachSlot(unit->waypointSlots, "waypoint", [&](int slot) {
        const Reply reply = ReadSlot(Command::ReadWaypoint, slot);
        if (const std::optional<GpsPoint> point = ReadEagleWaypoint(reply.data)) {
            importer.AddReceivedWaypoint(*point);
            ++imported;
        }
        return reply.answered;
    });
    AppendResult(result, QString("%1 valid waypoints were successfully imported.\n").arg(imported) +
                             WaypointsAddedLine(importer, imported));
    return complete;
}

bool CEagleProtocol::DownloadRoutes(QString* result) {
    const TransferScope scope;
    const std::optional<EagleUnitInfo> unit = GetUnitInfo();
    if (!unit) return false;

    CGpsImporter importer(m_nad83);
    int routes = 0;
    int waypoints = 0;
    bool damaged = false;
    const bool complete = ForEachSlot(unit->routeSlots, "route", [&](int slot) {
        const Reply reply = ReadSlot(Command::ReadRoute, slot);
        if (!reply.answered) return false;
        const std::optional<EagleRoute> route = ReadEagleRoute(reply.data);
        // An unreadable route is damage but does not stop the download; a readable one without
        // waypoints is passed over silently.
        damaged |= !route;
        if (!route || route->waypointSlots.empty()) return true;

        const int added = EagleAddRoute(*route, importer);
        ++routes;
        waypoints += added;
        // A route of 10 slots with 9 waypoints added counts as damaged too.
        damaged |= added < std::ssize(route->waypointSlots);
        return true;
    });
    AppendResult(result, RoutesReadLines(routes, waypoints, importer));
    if (damaged) {
        ShowWarning("Some of the routes and/or their waypoints may not have imported properly!");
    }
    return complete;
}

int CEagleProtocol::EagleAddRoute(const EagleRoute& route, CGpsImporter& importer) {
    importer.BeginRoute(route.name);
    int added = 0;
    // One lost reply costs one waypoint; a receiver that is gone is not asked for all the rest.
    Deadline patience(kUselessRepliesLimit);
    for (const int slot : route.waypointSlots) {
        const Reply reply = ReadSlot(Command::ReadWaypoint, slot);
        // Gives up only if this reply is missing and the limit has run out since the last answer.
        // An answer without a valid waypoint also renews the limit below, as it shows that the
        // receiver is still there.
        if (!reply.answered && patience.Expired()) break;
        const std::optional<GpsPoint> point = ReadEagleWaypoint(reply.data);
        if (point && importer.AddToRoute(importer.AddReceivedWaypoint(*point))) ++added;
        if (reply.answered) patience = Deadline(kUselessRepliesLimit);
    }
    return added;
}

bool CEagleProtocol::DownloadTracks(QString* result, TrackChoice choice) {
    const TransferScope scope;
    const std::optional<EagleUnitInfo> unit = GetUnitInfo();
    if (!unit || unit->trackCount < 1) return false;

    CGpsImporter importer(m_nad83, choice);
    TrackTally tally;
    const bool complete = ForEachSlot(unit->trackCount, "track",
                                      [&](int track) { return ReadTrack(track, importer, tally); });
    AppendResult(result,
                 QString("%1 tracks with a total of %2 points were successfully imported.\n")
                         .arg(tally.tracks)
                         .arg(tally.points) +
                     TracksHeldLine(importer) + UndrawnTrackPointsLine(importer));
    // Kept apart from `complete` because ReadTrack returns true after losing points, so that the
    // remaining tracks are still read.
    return complete && !tally.lostPoints;
}

bool CEagleProtocol::ReadTrack(int track, CGpsImporter& importer, TrackTally& tally) {
    const Reply reply = EagleExchange(Command::TrackHeader, Bytes{static_cast<uint8_t>(track)});
    const std::optional<EagleTrackHeader> header = ReadEagleTrackHeader(reply.data);
    // An answered but unreadable header skips this track; no answer at all ends the download.
    if (!header) return reply.answered;
    const std::optional<CGeoPoint> origin = header->origin.ToPoint();
    if (!origin) return false;
    if (header->pointCount == 0) return true;

    const auto take = [&](CGeoPoint position) {
        importer.AddTrackPoint({{}, position, kNoElevation, tally.time, {}});
        ++tally.points;
    };
    ++tally.tracks;
    importer.BreakTrack();
    // The origin is a point of its own, counted before the steps that start from it.
    take(*origin);
    tally.lostPoints |= !ReadTrackPoints(track, *header, take);
    return true;
}

// Each step is an offset from the position before it: from a northing of 1000, steps of 5 and -2
// give 1005 and 1003. The sum runs on across requests, and a position that ToPoint refuses is left
// out but still added in, so later points stay right.
bool CEagleProtocol::ReadTrackPoints(int track, const EagleTrackHeader& header,
                                     const std::function<void(CGeoPoint)>& take) {
    EaglePosition position = header.origin;
    for (int left = header.pointCount; left > 0;) {
        ByteWriter request;
        request.WriteU8(static_cast<uint8_t>(track));
        // The request holds no start index; each reply is taken to continue where the last one
        // ended. 100 points are asked for as 40, 40 and 20 if every reply is full.
        request.WriteU16(static_cast<uint16_t>(std::min(left, kPointsPerRequest)));
        const auto reply =
            ReadEagleTrackSteps(EagleExchange(Command::TrackPoints, request.Data()).data);
        // Points already taken stay in the importer; the caller records the loss.
        if (!reply) return false;

        for (const EaglePosition& step : reply->steps) {
            position.northing += step.northing;
            position.easting += step.easting;
            if (const std::optional<CGeoPoint> point = position.ToPoint()) take(*point);
        }
        // An early end is no loss. An empty reply must stop the loop as well, since `left` would
        // not shrink and the same request would repeat.
        if (reply->ended || reply->steps.empty()) break;
        left -= static_cast<int>(reply->steps.size());
    }
    return true;
}

}  // namespace kest
