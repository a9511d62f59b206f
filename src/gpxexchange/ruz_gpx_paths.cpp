// Routes and tracks.

#include <set>

#include "gpxexchange/ruz_gpx.h"

namespace kest::tracklane {

// Serves both routes and tracks, which have the same accessors. GPX 1.1 puts the extensions ahead
// of the points, so this has to run right after the start tag and before any segment.
template <class RouteOrTrack>
void hlvCRuzGpx::ExportPathHeading(const RouteOrTrack& path) {
    const GpxOutput out = Output();
    out.Column(u"name", path.get_Name());
    out.Column(u"cmt", path.get_Comment());
    out.Column(u"desc", path.get_Description());
    out.Column(u"src", path.get_Source());
    out.Column(u"number", path.get_Number());
    out.Column(u"type", path.get_Type());
    ExportExtensions(path.get_MultiMedia());
}

bool hlvCRuzGpx::ExportRoutes(hlvCRuzCollectionRW<hlvCRuzRoute> routes) {
    return Reported(u"ERROR: RuzException in ExportRoutes.", [&] {
        // A route that returns false ends the loop and fails the whole export, where
        // ExportGeoCaches would go on with the next object.
        for (const hlvCRuzRoute& route : routes) Require(ExportRoute(route));
    });
}

bool hlvCRuzGpx::ExportRoute(const hlvCRuzRoute& route) {
    // Without a document the result is false and nothing is reported.
    return m_document && Reported(u"ERROR: RuzException in ExportRoute.", [&] {
               Output().Start(u"rte");
               ExportPathHeading(route);
               for (const hlvCRuzRouteSegment& segment : route.get_Segments())
                   ExportRouteSegment(segment);
               Output().End(u"rte");
               // Counted after the end tag, so a route broken off by an exception is not in the
               // tally.
               ++Tallies().routes;
           });
}

void hlvCRuzGpx::ExportRouteSegment(const hlvCRuzRouteSegment& segment) {
    // Damaged links may form a ring, which would be written until the disk is full.
    std::set<int32_t> visited;
    for (hlvCRuzOrderedList points = segment.get_ViaPointList(); Check(points.MoveNext()) == kOk;) {
        const hlvCRuzViaPoint point(points.GetCurrent());
        // With the IDs 7, 9, 7 the third insert reports that 7 is there already, and Require ends
        // the route. A point that is not stored skips the test and is not remembered.
        Require(!point.IsStored() || visited.insert(point.GetOID()).second);
        Require(ExportViaPoint(point));
    }
    ++Tallies().routeSegments;
}

bool hlvCRuzGpx::ExportViaPoint(const hlvCRuzViaPoint& viaPoint) {
    return Reported(u"ERROR: RuzException in ExportViaPoint.", [&] {
        const hlvCRuzGeoPoint position = viaPoint.get_GeoPoint().Get();
        StartPointElement(u"rtept", position);

        const hlvCRuzRoot target = viaPoint.get_Object().Get();
        // At most one of the two cases below applies to a via point: a target with a waypoint or
        // geocache supplies the content, otherwise the via point's own fields do.
        const auto cache = target.As<hlvCRuzGeoCache>();
        const auto wayPoint = WayPointOf(target);
        if (!cache.IsNull() || !wayPoint.IsNull()) {
            // A geocache without a waypoint comes here too and is stopped by the Require in
            // ExportWayPointBody.
            ExportWayPointBody(wayPoint);
            // For a plain waypoint `cache` is null, and ExportExtensions then leaves the geocache
            // part out.
            ExportExtensions(wayPoint.get_MultiMedia(), cache);
        } else {
            const hlvCRuzGpsFix fix = position.get_GpsFix().Get();
            // The elevation comes ahead of the time and the rest of the fix after it, as in
            // ExportWayPointBody.
            ExportElevation(fix);
            Output().Column(u"time", viaPoint.get_TimeStamp());
            Output().Column(u"speed", viaPoint.get_Speed());
            ExportGpsFix(fix);
        }
        Output().End(u"rtept");
        CountViaPoint(viaPoint);
    });
}

bool hlvCRuzGpx::ExportTracks(hlvCRuzCollectionRW<hlvCRuzTrack> tracks) {
    return Reported(u"ERROR: RuzException in ExportTracks.", [&] {
        for (const hlvCRuzTrack& track : tracks) Require(ExportTrak(track));
    });
}

bool hlvCRuzGpx::ExportTrak(const hlvCRuzTrack& track) {
    return m_document && Reported(u"ERROR: RuzException in ExportTrak.", [&] {
               Output().Start(u"trk");
               ExportPathHeading(track);
               // Each segment gets its own "trkseg", also when it has no points.
               for (const hlvCRuzTrackSegment& segment : track.get_Segments()) {
                   Output().Start(u"trkseg");
                   for (const hlvCRuzTrackPoint& point : segment.get_TrackPoints())
                       ExportTrackPoint(point);
                   Output().End(u"trkseg");
                   ++Tallies().trackSegments;
               }
               Output().End(u"trk");
               ++Tallies().tracks;
           });
}

// Position, elevation and time are all read from the track point itself. No fix record is
// involved, so track points add nothing to the fix tally.
void hlvCRuzGpx::ExportTrackPoint(const hlvCRuzTrackPoint& point) {
    const GpxOutput out = Output();
    out.Start(u"trkpt", PositionAttributes(point));
    out.Column(u"ele", point.get_Elevation());
    out.Column(u"time", point.get_TimeStamp());
    out.Column(u"speed", point.get_Speed());
    out.End(u"trkpt");
}

}  // namespace kest::tracklane
