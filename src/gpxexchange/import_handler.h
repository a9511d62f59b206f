#pragma once

#include <optional>
#include <vector>

#include "gpxexchange/path_names.h"
#include "gpxexchange/typed/objects.h"
#include "gpxexchange/xml/xml_content.h"

namespace kest::tracklane {

class hlvCRuzGpx;

/// Turns the events of a GPX file into objects, in one pass: a start tag creates an object, its
/// children fill the columns, and its end tag hands it to the session's merge. Elements are known
/// by their local names alone, and unknown ones are transparent.
class hlvCXmlReaderContent : public hlvBCXmlContent {
public:
    explicit hlvCXmlReaderContent(hlvCRuzGpx& exchange);

    /// The waypoints read so far that the file gave no name, which nothing has stored.
    const std::vector<hlvCRuzWayPoint>& UnnamedWayPoints() const { return m_unnamedWayPoints; }

    bool StartElement(const char16_t* uri, const char16_t* localName, const char16_t* qName,
                      const hlvCXmlAttributes* attributes) override;
    bool EndElement(const char16_t* uri, const char16_t* localName, const char16_t* qName) override;
    bool CharactersString(const hlvstring_t& text) override;
    /// Embedded media files are not imported, so their bytes are not even collected.
    bool CDataChar(char16_t) override { return m_inMediaData; }

private:
    /// The innermost element that is known.
    enum class State {
        Document,
        WayPoint,
        GeoCache,
        Owner,
        Logs,
        Log,
        TravelBugs,
        TravelBug,
        Route,
        RoutePoint,
        Track,
        TrackSegment,
        TrackPoint,
        Link,
        /// Within an object that is left out.
        Skipped
    };

    using Name = std::u16string_view;
    using Attributes = const hlvCXmlAttributes*;

    /// A coordinate that is no finite number is NaN.
    struct LatLon {
        /// Why the position cannot be stored, or null.
        const char* Fault() const;
        double latitude;
        double longitude;
        /// Their attributes as the file has them, for the report.
        std::string text;
    };

    /// An object that is passed over with all it holds.
    struct Skipped {
        const char* kind = nullptr;
        const char* fault = nullptr;
        /// " at" and its coordinates, or nothing.
        std::string where;
        hlvstring_t name;
        int depth = 0;
    };

    /// The status of a report about a missing attribute.
    static constexpr Status kInvalidData = 13;

    bool OnStart(Name name, Attributes attributes);
    /// An empty `name` or `fix` of a point, route or track is taken as absent. As a fix it is no
    /// known word, and as a name it would be the one name "" of every such object, which the
    /// handheld stores only once; a route or track gets a name made for it instead, and a
    /// waypoint is left out.
    bool SaysNothing(Name name) const;
    bool OnEnd(Name name);
    // These two always answer true, so that a step can end with them.
    bool Enter(State state);
    bool Leave();
    /// Reports and ends the import.
    [[noreturn]] void Fail(const char16_t* text, Status status);
    const hlvCXmlAttributes& Required(Attributes attributes, const char16_t* complaint);

    /// Stores the text in `column`, converted to its type, when `name` is `element`.
    template <class T, class Codec>
    bool Fill(Name name, Name element, const hlvCRuzFieldRW<T, Codec>& column) const {
        if (name != element) return false;
        T value{};
        ReadText(value);
        column = value;
        return true;
    }
    void ReadText(hlvstring_t& value) const { value = m_text; }
    void ReadText(int32_t& value) const { value = TextToLong(m_text.view()); }
    void ReadText(double& value) const { value = TextToDouble(m_text.view()); }
    void ReadText(hlvGpsFix_t& value) const { value = m_text; }
    void ReadText(FileTime& value) const;

    /// Nullopt when a coordinate is missing.
    static std::optional<LatLon> ReadLatLon(Attributes attributes);
    /// Reports the missing coordinate and ends the import.
    LatLon RequiredLatLon(const hlvCXmlAttributes& attributes);
    /// Null without attributes, or when the position cannot be stored, which it counts and notes.
    hlvCRuzGeoPoint ReadPosition(Attributes attributes);
    /// Passes over the element that is starting, which is of `kind`, and counts and notes it.
    bool Skip(const char* kind, const LatLon& position);
    /// The same for a point element without attributes.
    bool SkipWithoutPosition(const char* kind);
    bool EndInSkipped(Name name);
    bool FillFix(Name name, const hlvCRuzGpsFix& fix) const;
    bool FillWayPoint(Name name, const hlvCRuzWayPoint& wayPoint) const;
    template <class RouteOrTrack>
    bool FillPath(Name name, const RouteOrTrack& path) const;
    hlvCRuzGpsFix GetFix(const hlvCRuzGeoPoint& position, bool markAsNoFix);

    bool StartTopLevel(Name name, Attributes attributes);
    bool StartWayPoint(Attributes attributes);
    bool EndInWayPoint(Name name);
    bool FinishWayPoint();

    /// Settles the name of the current route or track, once: before its first point is written,
    /// which writes it too, or at its end.
    template <class RouteOrTrack>
    void SettleName(const RouteOrTrack& path, std::optional<PathStart> start = {});

    bool StartRoute();
    bool EndInRoute(Name name);
    bool StartRoutePoint(Attributes attributes);
    bool EndInRoutePoint(Name name);
    hlvCRuzWayPoint GetViaPointWayPoint();

    bool StartTrack();
    bool EndInTrack(Name name);
    bool StartTrackSegment();
    bool FinishTrackSegment();
    bool StartTrackPoint(Attributes attributes);
    bool EndInTrackPoint(Name name);

    bool StartGeoCache(Attributes attributes, bool inRoutePoint);
    hlvCRuzGeoCache GetViaPointGeoCache();
    void ReadGeoCacheAttributes(const hlvCXmlAttributes& attributes);
    bool StartInGeoCache(Name name, Attributes attributes);
    bool EndInGeoCache(Name name);
    bool FinishGeoCache();
    bool StartOwner(Attributes attributes);
    bool FinishOwner();
    hlvCRuzGeoCacheOwner FindOrCreateOwner(int32_t ownerId);
    hlvCRuzAddress FindOrCreateAddress();
    bool StartLog(Attributes attributes);
    bool StartInLog(Name name, Attributes attributes);
    bool EndInLog(Name name);
    bool StartTravelBug(Attributes attributes);
    bool EndInTravelBug(Name name);

    hlvCRuzGpx& m_exchange;
    const hlvCRuzContext& m_database;
    std::vector<State> m_states{State::Document};
    /// Of the element that is ending.
    hlvstring_t m_text;
    bool m_inMediaData = false;
    Skipped m_skipped;
    /// Of the current track.
    int m_trackPointsLeftOut = 0;

    hlvCRuzWayPoint m_wayPoint;
    std::vector<hlvCRuzWayPoint> m_unnamedWayPoints;
    hlvCRuzRoute m_route;
    hlvCRuzRouteSegment m_routeSegment;
    hlvCRuzOrderedList m_viaPointList;
    hlvCRuzViaPoint m_viaPoint;
    hlvCRuzTrack m_track;
    hlvCRuzTrackSegment m_trackSegment;
    hlvCRuzTrackPoint m_trackPoint;
    /// Of the current route or track.
    bool m_nameSettled = false;
    int m_routesRead = 0;
    int m_tracksRead = 0;

    hlvCRuzGeoCache m_geoCache;
    bool m_wayPointHasCache = false;
    bool m_cacheInRoutePoint = false;
    hlvCRuzGeoCacheOwner m_owner;
    hlvstring_t m_country;
    hlvstring_t m_state;
    hlvCRuzGeoCacheLog m_log;
    int32_t m_logOrdinal = 0;
    hlvCRuzTravelBug m_travelBug;
};

}  // namespace kest::tracklane
