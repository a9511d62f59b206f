// Waypoints and points of interest, as "wpt" elements.

#include "gpxexchange/ruz_gpx.h"
#include "platform/base/clock.h"

namespace kest::tracklane {
namespace {

/// The source and the symbol of every point of interest, whose table has neither.
constexpr char16_t kDeviceMaker[] = u"Halvoren";

}  // namespace

bool hlvCRuzGpx::ExportWayPoints(hlvCRuzCollectionRW<hlvCRuzWayPoint> wayPoints) {
    return m_document && Reported(u"ERROR: RuzException code='%i'.\n", [&] {
               for (const hlvCRuzWayPoint& wayPoint : wayPoints) {
                   // A waypoint with a geocache is left to ExportGeoCache, which writes the same
                   // body plus the geocache extension; writing it here as well would put it in the
                   // file twice. Next is true as soon as there is one geocache.
                   if (wayPoint.get_GeoCaches().Next() || IsHeldByRouteOrTrack(wayPoint)) continue;
                   Require(ExportWayPoint(wayPoint));
               }
           });
}

// Reports nothing itself. A failure leaves as an exception, which ExportWayPoints reports, so the
// result is true whenever there is one.
bool hlvCRuzGpx::ExportWayPoint(const hlvCRuzWayPoint& wayPoint) {
    StartPointElement(u"wpt", wayPoint.get_GeoPoint().Get());
    ExportWayPointBody(wayPoint);
    ExportExtensions(wayPoint.get_MultiMedia());
    Output().End(u"wpt");
    CountWayPoint(wayPoint);
    return true;
}

// The attributes are worked out before Start runs, so a position that makes PositionAttributes
// throw leaves no open tag. The caller must end the element under the same name.
void hlvCRuzGpx::StartPointElement(const char16_t* name, const hlvCRuzGeoPoint& position) {
    Output().Start(name, PositionAttributes(position));
}

// Shared by waypoints, geocaches and via points. It writes neither the surrounding element nor the
// extensions, which the caller adds afterwards.
void hlvCRuzGpx::ExportWayPointBody(const hlvCRuzWayPoint& wayPoint) {
    Require(!wayPoint.IsNull());
    const hlvCRuzGeoPoint position = wayPoint.get_GeoPoint().Get();
    Require(!position.IsNull());

    const hlvCRuzGpsFix fix = position.get_GpsFix().Get();
    // GPX 1.1 wants "ele" first and the other fix values after "type". That is why one fix record
    // is written by two methods, with the waypoint's own columns between them.
    ExportElevation(fix);
    const GpxOutput out = Output();
    out.Column(u"time", wayPoint.get_TimeStamp());
    out.Column(u"magvar", wayPoint.get_MagVar());
    out.Column(u"geoidheight", wayPoint.get_GeoidHeight());
    out.Column(u"name", wayPoint.get_Name());
    out.Column(u"cmt", wayPoint.get_Comment());
    out.Column(u"desc", wayPoint.get_Description());
    out.Column(u"src", wayPoint.get_Source());
    out.Column(u"url", wayPoint.get_Url());
    out.Column(u"urlname", wayPoint.get_UrlName());
    out.Column(u"sym", wayPoint.get_Symbol());
    out.Column(u"type", wayPoint.get_Type());
    ExportGpsFix(fix);
}

// Does not go through Reported: a database exception ends the loop at the first faulty point and
// becomes a plain false, and other exceptions pass on to the caller.
bool hlvCRuzGpx::ExportPOIs(hlvCRuzCollectionRW<hlvCRuzPOI> points) {
    if (!m_document) return false;
    try {
        for (const hlvCRuzPOI& point : points) ExportPOI(point);
        return true;
    } catch (const hlvCOdbException&) {
        return false;
    }
}

void hlvCRuzGpx::ExportPOI(const hlvCRuzPOI& point) {
    const hlvCRuzGeoPoint position = point.get_GeoPoint().Get();
    StartPointElement(u"wpt", position);
    ExportPOIBody(point);
    ExportExtensions(point.get_MultiMedia());
    Output().End(u"wpt");
}

void hlvCRuzGpx::ExportPOIBody(const hlvCRuzPOI& point) {
    const hlvCRuzGpsFix fix = point.get_GeoPoint().Get().get_GpsFix().Get();
    ExportElevation(fix);
    const GpxOutput out = Output();
    // The time is that of the export, read anew for each point, so two exports of the same data
    // differ here. The height of 0 is likewise a constant and not read from the point.
    out.Element(u"time", FileTimeNow());
    out.Element(u"geoidheight", 0);
    out.Column(u"name", point.get_Name());
    out.Column(u"cmt", point.get_Comment());
    out.Column(u"desc", point.get_Description());
    out.Element(u"src", kDeviceMaker);
    out.Column(u"url", point.get_Url());
    out.Column(u"urlname", point.get_UrlName());
    out.Element(u"sym", kDeviceMaker);
    out.Column(u"type", point.get_Type());
    ExportGpsFix(fix);
}

void hlvCRuzGpx::ExportElevation(const hlvCRuzGpsFix& fix) {
    if (!fix.IsNull()) Output().Column(u"ele", fix.get_Elevation());
}

void hlvCRuzGpx::ExportGpsFix(const hlvCRuzGpsFix& fix) {
    // A missing fix writes no elements and is not counted.
    if (fix.IsNull()) return;
    const GpxOutput out = Output();
    out.Column(u"fix", fix.get_Fix());
    out.Column(u"sat", fix.get_Satellites());
    out.Column(u"hdop", fix.get_HDop());
    out.Column(u"vdop", fix.get_VDop());
    out.Column(u"pdop", fix.get_PDop());
    out.Column(u"ageofdgpsdata", fix.get_AgeOfDgpsData());
    out.Column(u"dgpsid", fix.get_DgpsId());
    ++Tallies().gpsFixes;
}

// The "extensions" element is written even if it stays empty. Media files come before the
// geocache, and a geocache body that returns false throws here, so the end tag is not reached.
void hlvCRuzGpx::ExportExtensions(hlvCRuzCollectionRW<hlvCRuzMultiMedia> media,
                                  const hlvCRuzGeoCache& cache) {
    Output().Start(u"extensions");
    ExportMultimedia(media);
    if (!cache.IsNull()) Require(ExportGeoCacheBody(cache));
    Output().End(u"extensions");
}

}  // namespace kest::tracklane
