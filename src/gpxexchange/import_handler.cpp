// The handler's frame, and waypoints, routes and tracks.

#include "gpxexchange/import_handler.h"

#include "gpxexchange/geo_coordinate.h"
#include "gpxexchange/ruz_gpx.h"

namespace kest::tracklane {
namespace {

// The records that these elements go into are made only when one of them is met.
constexpr std::u16string_view kFixElements[] = {u"fix",  u"ele",  u"sat",           u"hdop",
                                                u"vdop", u"pdop", u"ageofdgpsdata", u"dgpsid"};
// `time` is not listed, since a route point has a column for it: a point with just a time gets no
// waypoint of its own.
constexpr std::u16string_view kTargetElements[] = {u"name", u"desc", u"cmt",   u"sym",
                                                   u"type", u"src",  u"magvar"};

bool IsAmong(std::span<const std::u16string_view> names, std::u16string_view name) {
    return std::ranges::find(names, name) != names.end();
}

/// GPX coordinates are decimals: a text with anything else, such as "nan" or "1e999" (which
/// overflows), is no number.
double ReadCoordinate(const hlvCXmlAttributes::Attribute& attribute) {
    return ParseDouble(Utf16ToCp1252(attribute.GetValue()))
        .value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

hlvCXmlReaderContent::hlvCXmlReaderContent(hlvCRuzGpx& exchange)
    : m_exchange(exchange), m_database(exchange.Database()) {}

bool hlvCXmlReaderContent::StartElement(const char16_t*, const char16_t* localName, const char16_t*,
                                        Attributes attributes) {
    const Name name = ViewOrEmpty(localName);
    // An empty element gets no text from the parser: kept, the text of the one before, such as a
    // link's, would become its value.
    m_text = hlvstring_t();
    m_inMediaData = name == u"data";
    return !m_exchange.IsSessionActive() || OnStart(name, attributes);
}

bool hlvCXmlReaderContent::EndElement(const char16_t*, const char16_t* localName, const char16_t*) {
    const bool accepted = !m_exchange.IsSessionActive() || OnEnd(ViewOrEmpty(localName));
    // Cleared after OnEnd has used it, so that the end tag of an enclosing element does not find
    // its child's text.
    m_text = hlvstring_t();
    m_inMediaData = false;
    return accepted;
}

bool hlvCXmlReaderContent::CharactersString(const hlvstring_t& text) {
    m_text = text;
    m_text.trim_right(u" ");
    return true;
}

// The innermost state decides what a tag means. A tag that enters no state leaves the stack as it
// is, so a `cache` wrapped in `extensions` is still met as a child of its waypoint. False refuses
// the element.
bool hlvCXmlReaderContent::OnStart(Name name, Attributes attributes) {
    const State state = m_states.back();
    switch (state) {
    case State::Document:
        return StartTopLevel(name, attributes);
    case State::WayPoint:
    case State::RoutePoint:
        // A link is no state of its own here, so the `type` of one is taken as the point's.
        return name != u"cache" || StartGeoCache(attributes, state == State::RoutePoint);
    case State::Route:
        if (name == u"rtept") return StartRoutePoint(attributes);
        // A link has a `type` of its own, which FillPath would store as the route's.
        return name != u"link" || Enter(State::Link);
    case State::Track:
        if (name == u"trkseg") return StartTrackSegment();
        return name != u"link" || Enter(State::Link);
    case State::TrackSegment:
        return name != u"trkpt" || StartTrackPoint(attributes);
    case State::GeoCache:
        return StartInGeoCache(name, attributes);
    case State::Logs:
        return name != u"log" || StartLog(attributes);
    case State::Log:
        return StartInLog(name, attributes);
    case State::TravelBugs:
        return name != u"travelbug" || StartTravelBug(attributes);
    case State::Skipped:
        // Counts nested tags, whatever their names, so that EndInSkipped can tell the end of the
        // object from that of a child.
        ++m_skipped.depth;
        return true;
    default:
        return true;
    }
}

// Trailing spaces are gone by now, so a name of blanks is empty as well. Inside a geocache or log
// an empty name goes on to their own steps.
bool hlvCXmlReaderContent::SaysNothing(Name name) const {
    const State state = m_states.back();
    const bool inObject = state == State::WayPoint || state == State::RoutePoint ||
                          state == State::Route || state == State::Track;
    return inObject && (name == u"name" || name == u"fix") && m_text.view().empty();
}

bool hlvCXmlReaderContent::OnEnd(Name name) {
    if (SaysNothing(name)) return true;
    switch (m_states.back()) {
    case State::Document:
        return true;
    case State::WayPoint:
        return EndInWayPoint(name);
    case State::GeoCache:
        return EndInGeoCache(name);
    case State::Owner:
        return name != u"owner" || FinishOwner();
    case State::Logs:
    case State::TravelBugs:
        return Leave();
    case State::Log:
        return EndInLog(name);
    case State::TravelBug:
        return EndInTravelBug(name);
    case State::Route:
        return EndInRoute(name);
    case State::RoutePoint:
        return EndInRoutePoint(name);
    case State::Track:
        return EndInTrack(name);
    case State::TrackSegment:
        return name != u"trkseg" || FinishTrackSegment();
    case State::TrackPoint:
        return EndInTrackPoint(name);
    case State::Link:
        return name != u"link" || Leave();
    case State::Skipped:
        return EndInSkipped(name);
    }
    return false;
}

bool hlvCXmlReaderContent::Enter(State state) {
    m_states.push_back(state);
    return true;
}

// Document must stay at the bottom, since OnStart and OnEnd read the last state without a test for
// an empty stack.
bool hlvCXmlReaderContent::Leave() {
    m_states.pop_back();
    return true;
}

void hlvCXmlReaderContent::Fail(const char16_t* text, Status status) {
    m_exchange.ReportError(text, status);
    throw hlvCOdbException(status, text);
}

const hlvCXmlAttributes& hlvCXmlReaderContent::Required(Attributes attributes,
                                                        const char16_t* complaint) {
    if (!attributes) Fail(complaint, kInvalidData);
    return *attributes;
}

// A time that cannot be read throws here, before Fill touches the column.
void hlvCXmlReaderContent::ReadText(FileTime& value) const {
    GpxTime time;
    Require(time.FromText(m_text.view()));
    value = time.GetFileTime();
}

// Finiteness is tested first, as NaN also fails Accepts and would be told as outside the world. A
// latitude of 90 passes and 90.5 does not. The words must follow both "it" in ReadPosition and
// "its position" in EndInSkipped.
const char* hlvCXmlReaderContent::LatLon::Fault() const {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return "is no number";
    if (!hlvCRuzLatitude().Accepts(latitude) || !hlvCRuzLongitude().Accepts(longitude))
        return "lies outside the world";
    return nullptr;
}

// An attribute that is missing gives nullopt, while one that is there but unreadable gives NaN.
// RequiredLatLon ends the import for the first and leaves the second to Fault.
std::optional<hlvCXmlReaderContent::LatLon> hlvCXmlReaderContent::ReadLatLon(
    Attributes attributes) {
    const auto* latitude = attributes ? attributes->Find(u"lat") : nullptr;
    const auto* longitude = attributes ? attributes->Find(u"lon") : nullptr;
    if (!latitude || !longitude) return std::nullopt;
    return LatLon{ReadCoordinate(*latitude), ReadCoordinate(*longitude),
                  "lat=\"" + Utf16ToUtf8(latitude->GetValue()) + "\" lon=\"" +
                      Utf16ToUtf8(longitude->GetValue()) + "\""};
}

hlvCXmlReaderContent::LatLon hlvCXmlReaderContent::RequiredLatLon(
    const hlvCXmlAttributes& attributes) {
    std::optional<LatLon> position = ReadLatLon(&attributes);
    if (!position) Fail(u"Empty coordinate.", kErrInternal);
    return std::move(*position);
}

hlvCRuzGeoPoint hlvCXmlReaderContent::ReadPosition(Attributes attributes) {
    if (!attributes) return {};
    // Half a position, such as `lat` without `lon`, still ends the import; an impossible one costs
    // just the position.
    const LatLon position = RequiredLatLon(*attributes);
    if (const char* fault = position.Fault()) {
        ++m_exchange.Tallies().outsideWorld;
        m_exchange.Note(std::string("A position at ") + position.text + " was left out: it " +
                        fault + ".");
        return {};
    }
    return CreateGeoPoint(m_database, position.latitude, position.longitude);
}

// One object that cannot be stored does not cost the rest of the file.
bool hlvCXmlReaderContent::Skip(const char* kind, const LatLon& position) {
    ++m_exchange.Tallies().outsideWorld;
    // The note waits for the end tag, because the name is a child and not read yet. Depth 1 stands
    // for the element itself.
    m_skipped = {kind, position.Fault(), " at " + position.text, {}, 1};
    return Enter(State::Skipped);
}

// Let through, its children would fill the route or segment around it: its name the route's.
bool hlvCXmlReaderContent::SkipWithoutPosition(const char* kind) {
    ++m_exchange.Tallies().withoutPosition;
    // With no coordinates to quote, the note for an unnamed one reads "Route point was left out:
    // its position is missing."
    m_skipped = {kind, "is missing", {}, {}, 1};
    return Enter(State::Skipped);
}

bool hlvCXmlReaderContent::EndInSkipped(Name name) {
    --m_skipped.depth;
    // One level left means that a direct child has ended. In a skipped waypoint, `name` goes from
    // 2 to 1 and is taken; the `name` of a `cache` in it goes from 3 to 2 and is not.
    if (m_skipped.depth == 1 && name == u"name") m_skipped.name = m_text;
    if (m_skipped.depth > 0) return true;
    // Track points are told of with their track, as there may be many.
    if (m_states.size() > 1 && m_states[m_states.size() - 2] == State::TrackSegment) {
        ++m_trackPointsLeftOut;
    } else {
        const std::string name =
            m_skipped.name.view().empty() ? std::string() : " " + Quoted(m_skipped.name);
        m_exchange.Note(std::string(m_skipped.kind) + name + m_skipped.where +
                        " was left out: its position " + m_skipped.fault + ".");
    }
    return Leave();
}

// Gives the fix record bound to the position, and makes one at the first need, so `sat` and `hdop`
// of one point end up in the same record. A waypoint asks for a starting value in the fix column,
// which a later `fix` element replaces; a route point leaves the column alone.
hlvCRuzGpsFix hlvCXmlReaderContent::GetFix(const hlvCRuzGeoPoint& position, bool markAsNoFix) {
    hlvCRuzGpsFix fix = position.get_GpsFix().Get();
    if (!fix.IsNull()) return fix;
    fix = m_database.Create<hlvCRuzGpsFix>();
    Check(fix.get_GeoPoint().Bind(position));
    if (markAsNoFix) fix.get_Fix() = hlvGpsFix_t();
    return fix;
}

// Answers whether the name is known here. Callers pass that answer on as the verdict for the end
// tag, so a name added to kFixElements needs a column here too, or its element is refused.
bool hlvCXmlReaderContent::FillFix(Name name, const hlvCRuzGpsFix& fix) const {
    // A fix holds whole metres: cutting 139.9 to 139 would lose most of a metre on each trip.
    if (name == u"ele") {
        fix.get_Elevation() = TextToNearestLong(m_text.view());
        return true;
    }
    return Fill(name, u"fix", fix.get_Fix()) || Fill(name, u"sat", fix.get_Satellites()) ||
           Fill(name, u"hdop", fix.get_HDop()) || Fill(name, u"vdop", fix.get_VDop()) ||
           Fill(name, u"pdop", fix.get_PDop()) ||
           Fill(name, u"ageofdgpsdata", fix.get_AgeOfDgpsData()) ||
           Fill(name, u"dgpsid", fix.get_DgpsId());
}

// The first matching name ends the chain. EndInRoutePoint returns the result, so the names in
// kTargetElements must all be handled here; EndInWayPoint ignores it, and unknown elements pass.
bool hlvCXmlReaderContent::FillWayPoint(Name name, const hlvCRuzWayPoint& wayPoint) const {
    return Fill(name, u"name", wayPoint.get_Name()) ||
           Fill(name, u"time", wayPoint.get_TimeStamp()) ||
           Fill(name, u"desc", wayPoint.get_Description()) ||
           Fill(name, u"cmt", wayPoint.get_Comment()) || Fill(name, u"url", wayPoint.get_Url()) ||
           Fill(name, u"urlname", wayPoint.get_UrlName()) ||
           Fill(name, u"sym", wayPoint.get_Symbol()) || Fill(name, u"type", wayPoint.get_Type()) ||
           Fill(name, u"magvar", wayPoint.get_MagVar()) ||
           Fill(name, u"src", wayPoint.get_Source()) ||
           Fill(name, u"geoidheight", wayPoint.get_GeoidHeight());
}

template <class RouteOrTrack>
bool hlvCXmlReaderContent::FillPath(Name name, const RouteOrTrack& path) const {
    return Fill(name, u"name", path.get_Name()) || Fill(name, u"desc", path.get_Description()) ||
           Fill(name, u"cmt", path.get_Comment()) || Fill(name, u"src", path.get_Source()) ||
           Fill(name, u"type", path.get_Type()) || Fill(name, u"number", path.get_Number());
}

bool hlvCXmlReaderContent::StartTopLevel(Name name, Attributes attributes) {
    const auto wanted = [this](int32_t type) { return m_exchange.IsTypeSelected(type); };
    // A geocache lies inside a `wpt`, so waypoints are read when either type is wanted, and
    // FinishWayPoint drops those not asked for. An element that is not wanted enters no state, and
    // its children are then met as unknown tags of the document.
    if (name == u"wpt" && (wanted(hlvCRuzWayPoint::kTypeId) || wanted(hlvCRuzGeoCache::kTypeId)))
        return StartWayPoint(attributes);
    if (name == u"rte" && wanted(hlvCRuzRoute::kTypeId)) return StartRoute();
    if (name == u"trk" && wanted(hlvCRuzTrack::kTypeId)) return StartTrack();
    return true;
}

bool hlvCXmlReaderContent::StartWayPoint(Attributes attributes) {
    const LatLon position =
        RequiredLatLon(Required(attributes, u"WayPoint should have attributes"));
    // Tested before anything is created, so a skipped waypoint leaves no record behind.
    if (position.Fault()) return Skip("Waypoint", position);
    m_wayPoint = m_database.Create<hlvCRuzWayPoint>();
    Check(m_wayPoint.get_GeoPoint().Bind(
        CreateGeoPoint(m_database, position.latitude, position.longitude)));
    return Enter(State::WayPoint);
}

bool hlvCXmlReaderContent::EndInWayPoint(Name name) {
    if (name == u"wpt") return FinishWayPoint();
    if (IsAmong(kFixElements, name))
        return FillFix(name, GetFix(m_wayPoint.get_GeoPoint().Get(), true));
    FillWayPoint(name, m_wayPoint);
    return true;
}

bool hlvCXmlReaderContent::FinishWayPoint() {
    const hlvCRuzWayPoint wayPoint = std::exchange(m_wayPoint, {});
    Leave();
    // The waypoint of a geocache went to the merge with that.
    if (std::exchange(m_wayPointHasCache, false)) return true;
    // This waypoint was read just in case it held a geocache.
    if (!m_exchange.IsTypeSelected(hlvCRuzWayPoint::kTypeId)) return true;
    // The handheld knows a waypoint by its name. One without is named when the file's names are
    // all known.
    if (wayPoint.get_Name().IsNull()) {
        m_unnamedWayPoints.push_back(wayPoint);
        return true;
    }
    return m_exchange.ImportWayPoint(wayPoint);
}

// The first call settles the name and later ones return at once. `start` is the first usable
// point, or nothing when the path or a track segment ends without one. A path with no name passes
// an empty text. The counter is the path's place among those read, from 1.
template <class RouteOrTrack>
void hlvCXmlReaderContent::SettleName(const RouteOrTrack& path, std::optional<PathStart> start) {
    if (std::exchange(m_nameSettled, true)) return;
    const hlvstring_t fileName = path.get_Name().IsNull() ? hlvstring_t() : path.get_Name().Get();
    path.get_Name() = std::is_same_v<RouteOrTrack, hlvCRuzRoute>
                          ? m_exchange.NameRoute(fileName, m_routesRead, start)
                          : m_exchange.NameTrack(fileName, m_tracksRead, start);
}

bool hlvCXmlReaderContent::StartRoute() {
    ++m_routesRead;
    m_nameSettled = false;
    m_route = m_database.Create<hlvCRuzRoute>();
    // One segment holds the whole route: its via points are bound to it and also appended to its
    // list, which keeps their order.
    m_routeSegment = m_database.Create<hlvCRuzRouteSegment>();
    Check(m_routeSegment.get_Route().Bind(m_route));
    m_viaPointList = m_routeSegment.get_ViaPointList();
    return Enter(State::Route);
}

bool hlvCXmlReaderContent::EndInRoute(Name name) {
    if (FillPath(name, m_route) || name != u"rte") return true;
    // Does nothing for a route that had a usable point. The name must stand before
    // ImportRouteSegment and ImportRoute hand the route to the session.
    SettleName(m_route);
    m_exchange.ImportRouteSegment(m_routeSegment);
    m_exchange.ImportRoute(m_route);
    return Leave();
}

bool hlvCXmlReaderContent::StartRoutePoint(Attributes attributes) {
    // No attributes at all costs just this point, whereas attributes without `lat` or `lon` end
    // the import in RequiredLatLon.
    if (!attributes) return SkipWithoutPosition("Route point");
    const LatLon position = RequiredLatLon(*attributes);
    if (position.Fault()) return Skip("Route point", position);
    // Comes after the test for a fault, so a point that is left out never serves as the start for
    // the name.
    SettleName(m_route, PathStart{position.latitude, position.longitude});
    m_viaPoint = m_database.Create<hlvCRuzViaPoint>();
    Check(m_viaPoint.get_GeoPoint().Bind(
        CreateGeoPoint(m_database, position.latitude, position.longitude)));
    Check(m_viaPoint.get_RouteSegment().Bind(m_routeSegment));
    return Enter(State::RoutePoint);
}

bool hlvCXmlReaderContent::EndInRoutePoint(Name name) {
    if (IsAmong(kFixElements, name))
        return FillFix(name, GetFix(m_viaPoint.get_GeoPoint().Get(), false));
    if (IsAmong(kTargetElements, name)) {
        const hlvCRuzWayPoint wayPoint = GetViaPointWayPoint();
        // GPX puts `time` before `name`, so the time is known by now and can be copied to the
        // waypoint. One that follows the name stays with the via point alone.
        if (name == u"name" && !m_viaPoint.get_TimeStamp().IsNull())
            wayPoint.get_TimeStamp() = m_viaPoint.get_TimeStamp().Get();
        return FillWayPoint(name, wayPoint);
    }
    if (Fill(name, u"time", m_viaPoint.get_TimeStamp()) || name != u"rtept") return true;

    m_exchange.ImportViaPoint(m_viaPoint);
    Check(m_viaPointList.Append(m_viaPoint.GetRecord()));
    m_viaPoint = {};
    return Leave();
}

// Gives the waypoint that the via point refers to. If there is none, it makes one at the same
// position, binds it to the via point and counts it, so `name`, `sym` and `desc` of one point
// share a single waypoint and add 1 to the tally.
hlvCRuzWayPoint hlvCXmlReaderContent::GetViaPointWayPoint() {
    hlvCRuzWayPoint wayPoint = WayPointOf(m_viaPoint.get_Object().Get());
    if (!wayPoint.IsNull()) return wayPoint;

    const hlvCRuzGeoPoint position = m_viaPoint.get_GeoPoint().Get();
    if (position.IsNull()) Fail(u"Empty Geo point in ViaPoint...", kErrInternal);
    wayPoint = m_database.Create<hlvCRuzWayPoint>();
    Check(wayPoint.get_GeoPoint().Bind(position));
    Check(m_viaPoint.get_Object().BindToRootOf(wayPoint));
    ++m_exchange.Tallies().wayPoints;
    return wayPoint;
}

bool hlvCXmlReaderContent::StartTrack() {
    ++m_tracksRead;
    m_nameSettled = false;
    m_trackPointsLeftOut = 0;
    m_track = m_database.Create<hlvCRuzTrack>();
    return Enter(State::Track);
}

bool hlvCXmlReaderContent::EndInTrack(Name name) {
    if (FillPath(name, m_track) || name != u"trk") return true;
    // Comes before the note, which quotes the track's name, also when the file gave none.
    SettleName(m_track);
    if (m_trackPointsLeftOut > 0) {
        // The count does not tell the causes apart, so the sentence names all three.
        const bool one = m_trackPointsLeftOut == 1;
        m_exchange.Note(
            std::to_string(m_trackPointsLeftOut) + (one ? " point" : " points") + " of track " +
            Quoted(m_track.get_Name().Get()) +
            (one ? " was left out: its position is" : " were left out: their positions are") +
            " missing, outside the world or no " + (one ? "number." : "numbers."));
    }
    m_exchange.ImportTrack(std::exchange(m_track, {}));
    return Leave();
}

bool hlvCXmlReaderContent::StartTrackSegment() {
    m_trackSegment = m_database.Create<hlvCRuzTrackSegment>();
    Check(m_trackSegment.get_Track().Bind(m_track));
    return Enter(State::TrackSegment);
}

bool hlvCXmlReaderContent::FinishTrackSegment() {
    // A segment without points is stored with its track, whose name comes before.
    SettleName(m_track);
    m_exchange.ImportTrackSegment(std::exchange(m_trackSegment, {}));
    return Leave();
}

bool hlvCXmlReaderContent::StartTrackPoint(Attributes attributes) {
    if (!attributes) return SkipWithoutPosition("Track point");
    const std::optional<LatLon> position = ReadLatLon(attributes);
    // With attributes but not both coordinates the answer is false, which refuses the start tag;
    // nothing is created or counted.
    if (!position) return false;
    if (position->Fault()) return Skip("Track point", *position);
    // Before the point is stored, and its track with it.
    SettleName(m_track, PathStart{position->latitude, position->longitude});
    m_trackPoint = m_database.Create<hlvCRuzTrackPoint>();
    // Track points hold their coordinates themselves and are bound to no geo point, as waypoints
    // and via points are.
    m_trackPoint.get_Latitude() = position->latitude;
    m_trackPoint.get_Longitude() = position->longitude;
    Check(m_trackPoint.get_TrackSegment().Bind(m_trackSegment));
    return Enter(State::TrackPoint);
}

bool hlvCXmlReaderContent::EndInTrackPoint(Name name) {
    if (Fill(name, u"time", m_trackPoint.get_TimeStamp()) ||
        Fill(name, u"ele", m_trackPoint.get_Elevation()) ||
        Fill(name, u"speed", m_trackPoint.get_Speed()) || name != u"trkpt") {
        return true;
    }
    // Written at the end tag, when the children have filled its columns. Unlike a via point, it is
    // not handed to the session.
    Check(m_trackPoint.Write());
    return Leave();
}

}  // namespace kest::tracklane
