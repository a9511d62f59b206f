// Geocaches: a waypoint with the geocache extension.

#include "gpxexchange/ruz_gpx.h"

namespace kest::tracklane {
namespace {

hlvCXmlAttributes OneAttribute(const char16_t* name, const char16_t* value) {
    hlvCXmlAttributes attributes;
    attributes.Add(nullptr, name, name, value);
    return attributes;
}

hlvCXmlAttributes NumericId(int32_t id) {
    hlvCXmlAttributes attributes;
    attributes.AddInt(nullptr, u"id", u"id", id);
    return attributes;
}

// A null field leaves its attribute out, so a cache with no ID and no flags gives an empty list. A
// stored false is not null and is written, as "False".
hlvCXmlAttributes CacheAttributes(const hlvCRuzGeoCache& cache) {
    hlvCXmlAttributes attributes;
    const auto addFlag = [&](const char16_t* name, const hlvCRuzFieldRO<bool>& flag) {
        if (!flag.IsNull()) attributes.Add(nullptr, name, name, flag.Get() ? u"True" : u"False");
    };
    if (!cache.get_CacheID().IsNull())
        attributes.Add(nullptr, u"id", u"id", cache.get_CacheID().Get());
    addFlag(u"available", cache.get_Available());
    addFlag(u"archived", cache.get_Archived());
    return attributes;
}

}  // namespace

// A geocache for which IsHeldByRouteOrTrack is true gets no "wpt" of its own here; ExportViaPoint
// writes a geocache inside the "rtept" of the route that refers to it.
bool hlvCRuzGpx::ExportGeoCaches(hlvCRuzCollectionRW<hlvCRuzGeoCache> caches) {
    return Reported(u"ERROR: RuzException in ExportGeoCaches.", [&] {
        // When a sink takes the report of a faulty geocache, the others are still written.
        for (const hlvCRuzGeoCache& cache : caches) {
            // The result is not passed to Require, unlike in ExportRoutes, so a false from one
            // geocache does not end the loop.
            if (!IsHeldByRouteOrTrack(cache)) ExportGeoCache(cache);
        }
    });
}

bool hlvCRuzGpx::ExportGeoCache(const hlvCRuzGeoCache& cache) {
    // Declared outside the lambda because it is read after Reported has returned, when an
    // exception may have cut the body short.
    bool started = false;
    const bool written = Reported(u"ERROR: RuzException in ExportGeoCache.", [&] {
        const hlvCRuzWayPoint wayPoint = cache.get_WayPoint().Get();
        // Tested before the element is opened, so a geocache without a waypoint writes no tag at
        // all and leaves `started` false.
        Require(!wayPoint.IsNull());
        StartPointElement(u"wpt", wayPoint.get_GeoPoint().Get());
        // Set only once the start tag is out. An exception from StartPointElement therefore leads
        // to no unmatched end tag.
        started = true;
        ExportWayPointBody(wayPoint);
        ExportExtensions(wayPoint.get_MultiMedia(), cache);
        // Comes last, so that a geocache whose body or extensions threw is not counted.
        CountGeoCache(cache);
    });
    // Also after a failure, or the next geocache would nest inside this one.
    if (started) Output().End(u"wpt");
    return written;
}

// Called from ExportExtensions, which passes the result to Require. A false from here thus becomes
// an exception again and also fails the point that surrounds the cache.
bool hlvCRuzGpx::ExportGeoCacheBody(const hlvCRuzGeoCache& cache) {
    return Reported(u"ERROR: RuzException in ExportGeoCacheBody.", [&] {
        const GpxOutput out = Output(kGeoCache);
        out.Start(u"cache", CacheAttributes(cache));
        ExportGeoCacheDetails(cache);
        // The "logs" and "travelbugs" elements are written even when their collections are empty.
        out.Start(u"logs");
        for (const hlvCRuzGeoCacheLog& log : cache.get_Logs()) ExportGeoCacheLog(log);
        out.End(u"logs");
        out.Start(u"travelbugs");
        for (const hlvCRuzTravelBug& bug : cache.get_TravelBugs()) ExportTravelBug(bug);
        out.End(u"travelbugs");
        out.End(u"cache");
    });
}

void hlvCRuzGpx::ExportGeoCacheDetails(const hlvCRuzGeoCache& cache) {
    const GpxOutput out = Output(kGeoCache);
    out.Column(u"name", cache.get_Name());
    out.Column(u"placed_by", cache.get_PlacedBy());
    // Without an owner record the whole element is left out. With one, the name is the text and
    // the numeric ID goes into the "id" attribute.
    if (const hlvCRuzGeoCacheOwner owner = cache.get_Owner().Get(); !owner.IsNull()) {
        out.Element(u"owner", owner.get_Name().Get(), NumericId(owner.get_OwnerId().Get()));
    }
    out.Column(u"type", cache.get_Type());
    out.Column(u"container", cache.get_Container());
    out.Column(u"difficulty", cache.get_Difficulty());
    out.Column(u"terrain", cache.get_Terrain());

    const hlvCRuzAddress address = cache.get_Address().Get();
    out.Column(u"country", address.get_Country());
    out.Column(u"state", address.get_State());

    // Both descriptions share this list, so each is marked html="True" whatever its text holds.
    // The hints go out without it.
    const hlvCXmlAttributes html = OneAttribute(u"html", u"True");
    out.Column(u"short_description", cache.get_ShortDescription(), html);
    out.Column(u"long_description", cache.get_LongDescription(), html);
    out.Column(u"encoded_hints", cache.get_EncodedHints());
}

void hlvCRuzGpx::ExportGeoCacheLog(const hlvCRuzGeoCacheLog& log) {
    const GpxOutput out = Output(kGeoCache);
    out.Start(u"log", OneAttribute(u"id", log.get_LogId().Get()));
    out.Column(u"date", log.get_Date());
    out.Column(u"type", log.get_Type());
    // The ID decides whether there is a "finder" element, because the element carries it as an
    // attribute. A log with a null ID gets none, even if it has a finder name.
    if (!log.get_FinderId().IsNull())
        out.Column(u"finder", log.get_Finder(), NumericId(log.get_FinderId().Get()));
    out.Column(u"text", log.get_Text(), OneAttribute(u"encoded", u"False"));
    // The position lives in the attributes and the element has no text. A log without a position
    // has no "log_wpt".
    if (const hlvCRuzGeoPoint position = log.get_GeoPoint().Get(); !position.IsNull()) {
        out.Element(u"log_wpt", u"", PositionAttributes(position));
    }
    out.End(u"log");
    ++Tallies().geoCacheLogs;
}

// Everything about the bug fits in one element, with two attributes and the name as text, so
// nothing has to be closed here.
void hlvCRuzGpx::ExportTravelBug(const hlvCRuzTravelBug& bug) {
    hlvCXmlAttributes attributes = OneAttribute(u"id", bug.get_BugId().Get());
    attributes.Add(nullptr, u"ref", u"ref", bug.get_Reference().Get());
    Output(kGeoCache).Element(u"travelbug", bug.get_Name().Get(), attributes);
}

}  // namespace kest::tracklane
