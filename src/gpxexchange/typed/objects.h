/*
 * Gives each table of the handheld's database a class whose type id is a template argument. A
 * lookup by index starts from a context and names the class wanted; from its objects, column
 * getters read values, Reference leads to one row and Collection gathers the rows that refer to
 * this one. The same relation id can thus stand in two classes: 100502 leads from a waypoint to
 * its position, and from a position back to its waypoints. The compiler can't check these numbers
 * against the layout, so both ends have to change together. Segments also offer their via points
 * as an ordered list, built from four relations.
 */
#pragma once

// The handheld's tables, one class each. Type ids, column numbers, relation ids and index names
// must match its layout file. A relation id is the id of the table that refers, times 100, plus the
// number of the reference in it. Columns that the exchange has no use for are `get_Column<N>()`.

#include "gpxexchange/typed/context.h"
#include "gpxexchange/typed/ordered_list.h"
#include "gpxexchange/typed/root.h"

namespace kest::tracklane {

// The tables refer to one another in both directions, so the classes are declared before they are
// defined: hlvCRuzGpsFix names hlvCRuzGeoPoint, which names it in turn. Inside a getter the target
// may still be only declared, so what Reference and Collection return must not need its full
// definition there.
class hlvCRuzGeoPoint;
class hlvCRuzWayPoint;
class hlvCRuzPOI;
class hlvCRuzAddress;
class hlvCRuzGeoCacheOwner;
class hlvCRuzGeoCacheLog;
class hlvCRuzTravelBug;
class hlvCRuzGeoCache;
class hlvCRuzRoute;
class hlvCRuzRouteSegment;
class hlvCRuzTrack;
class hlvCRuzTrackSegment;
class hlvCRuzTrackPoint;
class hlvCRuzViaPoint;
class hlvCRuzContact;
class hlvCRuzMultiMedia;

using hlvCRuzTag = hlvBCRuzObject<1001>;
using hlvCRuzPartnership = hlvBCRuzObject<1004>;
using hlvCRuzCategory = hlvBCRuzObject<1008>;
using hlvCRuzIcons = hlvBCRuzObject<1009>;
using hlvCRuzAlerts = hlvBCRuzObject<1010>;
using hlvCRuzDirections = hlvBCRuzObject<1021>;
using hlvCRuzAddressBook = hlvBCRuzObject<1022>;
using hlvCRuzAddressGroup = hlvBCRuzObject<1023>;
using hlvCRuzAdventure = hlvBCRuzObject<1026>;
using hlvCRuzAdventureDiary = hlvBCRuzObject<1027>;
using hlvCRuzAdventureChain = hlvBCRuzObject<1028>;
using hlvCRuzSynchLog = hlvBCRuzObject<1029>;
using hlvCRuzDestination = hlvBCRuzObject<1030>;
using hlvCRuzDestinationHistory = hlvBCRuzObject<1031>;

/// How a position was measured. Elevation is in whole metres, and the dilutions are whole too.
class hlvCRuzGpsFix : public hlvBCRuzObject<1002> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    auto get_Fix() const { return Field<hlvGpsFix_t>(2); }
    auto get_HDop() const { return Long(3); }
    auto get_VDop() const { return Long(4); }
    auto get_PDop() const { return Long(5); }
    auto get_DgpsId() const { return Long(6); }
    auto get_AgeOfDgpsData() const { return Long(7); }
    auto get_Satellites() const { return Long(8); }
    // Whole metres here, while hlvCRuzTrackPoint holds its elevation as a double.
    auto get_Elevation() const { return Long(9); }
    // The constraint admits only column numbers that have no getter of their own: get_Column<1>()
    // compiles, but get_Column<2>() does not, because column 2 is get_Fix.
    template <uint16_t N>
    requires OneOf<N, 1>
    auto get_Column() const { return Key(N); }

    // Id 100201 is table 1002, reference 1: the fix holds the reference and the position is its
    // target.
    auto get_GeoPoint() const { return Reference<hlvCRuzGeoPoint>(100201); }
};

/// A position in degrees.
class hlvCRuzGeoPoint : public hlvBCRuzObject<1003> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    auto get_Latitude() const { return Field<double>(1); }
    auto get_Longitude() const { return Field<double>(2); }

    // The reference is stored on the side of the fix, as the id shows (1002, not 1003). It is
    // still read as a single object and not as a Collection, so a position is treated as having at
    // most one fix.
    auto get_GpsFix() const { return Reference<hlvCRuzGpsFix>(100201); }
    // The id begins with the table of the rows that come back: 100502 is table 1005, reference 2,
    // the same relation as get_GeoPoint in hlvCRuzWayPoint. An id that doesn't fit the template
    // argument would still compile.
    auto get_WayPoints(Query query = {}) const {
        return Collection<hlvCRuzWayPoint>(100502, query);
    }
    auto get_POIs(Query query = {}) const { return Collection<hlvCRuzPOI>(100602, query); }
    auto get_Addresses(Query query = {}) const { return Collection<hlvCRuzAddress>(100701, query); }
    auto get_GeoCacheLogs(Query query = {}) const {
        return Collection<hlvCRuzGeoCacheLog>(101202, query);
    }
    auto get_ViaPoints(Query query = {}) const {
        return Collection<hlvCRuzViaPoint>(102004, query);
    }
    auto get_MultiMedia(Query query = {}) const {
        return Collection<hlvCRuzMultiMedia>(102506, query);
    }

    // The braces give the index keys in order, latitude first. Both are Variants, so swapped
    // arguments compile and search for the wrong place.
    static auto FindByLatLon(const hlvCRuzContext& context, hlvSeekType seekType,
                             const Variant& latitude, const Variant& longitude) {
        return context.FindByIndex<hlvCRuzGeoPoint>(u"IX_LatLon", seekType, {latitude, longitude});
    }
};

class hlvCRuzWayPoint : public hlvBCRuzObject<1005> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    auto get_Name() const { return Text(4); }
    auto get_Comment() const { return Text(5); }
    auto get_Description() const { return Text(6); }
    auto get_Source() const { return Text(7); }
    auto get_Type() const { return Text(8); }
    auto get_Symbol() const { return Text(9); }
    auto get_GeoidHeight() const { return Long(10); }
    auto get_MagVar() const { return Long(11); }
    auto get_TimeStamp() const { return Field<FileTime>(12); }
    auto get_Url() const { return Text(13); }
    auto get_UrlName() const { return Text(14); }
    // With the named getters, these four keys cover columns 1 to 15 without a gap or an overlap.
    template <uint16_t N>
    requires OneOf<N, 1, 2, 3, 15>
    auto get_Column() const { return Key(N); }

    auto get_Tag() const { return Reference<hlvCRuzTag>(100501); }
    auto get_GeoPoint() const { return Reference<hlvCRuzGeoPoint>(100502); }
    // Two separate relations and not a list: there is room for two categories, each under an id of
    // its own.
    auto get_Category1() const { return Reference<hlvCRuzCategory>(100503); }
    auto get_Category2() const { return Reference<hlvCRuzCategory>(100504); }
    // The geocache refers to the waypoint (101402) and not the reverse, so from this side the
    // caches come as a collection.
    auto get_GeoCaches(Query query = {}) const {
        return Collection<hlvCRuzGeoCache>(101402, query);
    }
    auto get_MultiMedia(Query query = {}) const {
        return Collection<hlvCRuzMultiMedia>(102501, query);
    }

    // The index name must belong to the table of the class given to FindByIndex, as that class
    // also decides the type of the result.
    static auto FindByName(const hlvCRuzContext& context, hlvSeekType seekType,
                           const Variant& name) {
        return context.FindByIndex<hlvCRuzWayPoint>(u"IX_WayPointName", seekType, {name});
    }
};

/// A point of interest.
class hlvCRuzPOI : public hlvBCRuzObject<1006> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    // Column numbers can't be carried over from hlvCRuzWayPoint: the name is column 5 here and 4
    // there, while the type is column 8 in both.
    auto get_Name() const { return Text(5); }
    auto get_Comment() const { return Text(6); }
    auto get_Description() const { return Text(7); }
    auto get_Type() const { return Text(8); }
    auto get_Url() const { return Text(9); }
    auto get_UrlName() const { return Text(10); }
    template <uint16_t N>
    requires OneOf<N, 1, 2, 3, 4, 11>
    auto get_Column() const { return Key(N); }

    auto get_Tag() const { return Reference<hlvCRuzTag>(100601); }
    auto get_GeoPoint() const { return Reference<hlvCRuzGeoPoint>(100602); }
    // The address has a position of its own (100701), and nothing here keeps it equal to the one
    // that get_GeoPoint gives.
    auto get_Address() const { return Reference<hlvCRuzAddress>(100603); }
    auto get_Category1() const { return Reference<hlvCRuzCategory>(100604); }
    auto get_Category2() const { return Reference<hlvCRuzCategory>(100605); }
    auto get_MultiMedia(Query query = {}) const {
        return Collection<hlvCRuzMultiMedia>(102502, query);
    }

    static auto FindByName(const hlvCRuzContext& context, hlvSeekType seekType,
                           const Variant& name) {
        return context.FindByIndex<hlvCRuzPOI>(u"IX_POIName", seekType, {name});
    }
};

// An address can be shared: POIs, categories, geocaches and contacts refer to it, so a change to
// one row shows wherever it is used. The collections below tell who that is.
class hlvCRuzAddress : public hlvBCRuzObject<1007> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    auto get_UID() const { return Field<Guid>(1); }
    auto get_State() const { return Text(7); }
    auto get_Country() const { return Text(8); }
    // Two overloads share this name, and their separate lists choose between them: get_Column<4>()
    // gives text, get_Column<16>() gives a key, and get_Column<7>() does not compile, as 7 is
    // get_State. A number in both lists would make the call ambiguous.
    template <uint16_t N>
    requires OneOf<N, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15>
    auto get_Column() const { return Text(N); }
    template <uint16_t N>
    requires OneOf<N, 16, 17>
    auto get_Column() const { return Key(N); }

    auto get_GeoPoint() const { return Reference<hlvCRuzGeoPoint>(100701); }
    auto get_POIs(Query query = {}) const { return Collection<hlvCRuzPOI>(100603, query); }
    // Reference 2 of table 1008. That table's class is a bare alias, so it has no named getter for
    // the way back.
    auto get_Categories(Query query = {}) const {
        return Collection<hlvCRuzCategory>(100802, query);
    }
    auto get_GeoCaches(Query query = {}) const {
        return Collection<hlvCRuzGeoCache>(101404, query);
    }
    // A contact has three separate address references, and each of these collections sees one of
    // them. A contact that holds this address as its second is found by get_Contacts2 alone, so
    // finding everyone at an address takes all three calls.
    auto get_Contacts1(Query query = {}) const { return Collection<hlvCRuzContact>(102401, query); }
    auto get_Contacts2(Query query = {}) const { return Collection<hlvCRuzContact>(102402, query); }
    auto get_Contacts3(Query query = {}) const { return Collection<hlvCRuzContact>(102403, query); }

    // The keys are columns 4 to 8 in that order. State and country are 7 and 8; the first three
    // parameters bear column numbers because those columns have no named getter.
    static auto FindByAddress(const hlvCRuzContext& context, hlvSeekType seekType,
                              const Variant& column4, const Variant& column5,
                              const Variant& column6, const Variant& state,
                              const Variant& country) {
        return context.FindByIndex<hlvCRuzAddress>(u"UQ_Address", seekType,
                                                   {column4, column5, column6, state, country});
    }

    static auto FindByUID(const hlvCRuzContext& context, hlvSeekType seekType, const Variant& uid) {
        return context.FindByIndex<hlvCRuzAddress>(u"UQ_Address_UID", seekType, {uid});
    }
};

class hlvCRuzGeoCacheOwner : public hlvBCRuzObject<1011> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    // A cache reaches its owner through relation 101403, not by comparing this number.
    auto get_OwnerId() const { return Long(1); }
    auto get_Name() const { return Text(2); }

    auto get_GeoCaches(Query query = {}) const {
        return Collection<hlvCRuzGeoCache>(101403, query);
    }

    static auto FindByOwnerID(const hlvCRuzContext& context, hlvSeekType seekType,
                              const Variant& ownerId) {
        return context.FindByIndex<hlvCRuzGeoCacheOwner>(u"IX_OwnerID", seekType, {ownerId});
    }
};

class hlvCRuzGeoCacheLog : public hlvBCRuzObject<1012> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    auto get_Ordinal() const { return Long(1); }
    auto get_Date() const { return Field<FileTime>(3); }
    auto get_Type() const { return Text(4); }
    // The finder's number and name stand in the log row itself; unlike a cache's owner, a finder
    // has no relation to follow.
    auto get_FinderId() const { return Long(5); }
    auto get_Finder() const { return Text(6); }
    auto get_Text() const { return Text(7); }
    auto get_LogId() const { return Text(9); }
    template <uint16_t N>
    requires OneOf<N, 2, 8>
    auto get_Column() const { return Key(N); }

    auto get_GeoCache() const { return Reference<hlvCRuzGeoCache>(101201); }
    // A log entry can refer to a position of its own, apart from that of its cache.
    auto get_GeoPoint() const { return Reference<hlvCRuzGeoPoint>(101202); }
};

class hlvCRuzTravelBug : public hlvBCRuzObject<1013> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    auto get_BugId() const { return Text(2); }
    // A plain text column, unrelated to the Reference<T>() call that follows relations.
    auto get_Reference() const { return Text(3); }
    auto get_Name() const { return Text(4); }
    template <uint16_t N>
    requires OneOf<N, 1>
    auto get_Column() const { return Key(N); }

    auto get_GeoCache() const { return Reference<hlvCRuzGeoCache>(101301); }
};

/// Its position and its name on the map are those of its waypoint.
class hlvCRuzGeoCache : public hlvBCRuzObject<1014> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    auto get_CacheID() const { return Text(1); }
    auto get_Name() const { return Text(2); }
    auto get_Available() const { return Field<bool>(3); }
    auto get_Archived() const { return Field<bool>(4); }
    auto get_Type() const { return Text(5); }
    auto get_Container() const { return Text(6); }
    auto get_Difficulty() const { return Field<double>(7); }
    auto get_Terrain() const { return Field<double>(8); }
    auto get_PlacedBy() const { return Text(9); }
    auto get_ShortDescription() const { return Text(10); }
    // Unlike the other text columns, this one does not go through Text: the caller gets an
    // hlvCRuzTextRW made from the record and the column number.
    hlvCRuzTextRW get_LongDescription() const { return {GetRecord(), 11}; }
    auto get_EncodedHints() const { return Text(12); }
    template <uint16_t N>
    requires OneOf<N, 13>
    auto get_Column() const { return Text(N); }
    template <uint16_t N>
    requires OneOf<N, 14, 15, 16, 17, 18>
    auto get_Column() const { return Key(N); }

    auto get_Tag() const { return Reference<hlvCRuzTag>(101401); }
    // Two steps lead to the position: this reference (101402), then get_GeoPoint of the waypoint
    // (100502).
    auto get_WayPoint() const { return Reference<hlvCRuzWayPoint>(101402); }
    auto get_Owner() const { return Reference<hlvCRuzGeoCacheOwner>(101403); }
    auto get_Address() const { return Reference<hlvCRuzAddress>(101404); }
    auto get_Icon() const { return Reference<hlvCRuzIcons>(101405); }
    auto get_Logs(Query query = {}) const { return Collection<hlvCRuzGeoCacheLog>(101201, query); }
    auto get_TravelBugs(Query query = {}) const {
        return Collection<hlvCRuzTravelBug>(101301, query);
    }
    auto get_MultiMedia(Query query = {}) const {
        return Collection<hlvCRuzMultiMedia>(102505, query);
    }

    static auto FindByCacheID(const hlvCRuzContext& context, hlvSeekType seekType,
                              const Variant& cacheId) {
        return context.FindByIndex<hlvCRuzGeoCache>(u"IX_CacheID", seekType, {cacheId});
    }
};

/// The columns that routes and tracks share.
template <int32_t TypeId>
class DescribedPath : public hlvBCRuzObject<TypeId> {
public:
    using hlvBCRuzObject<TypeId>::hlvBCRuzObject;

    // The base class depends on TypeId, so its members are found only through `this->`; a bare
    // Long(1) would not compile. In hlvCRuzRoute and hlvCRuzTrack the id is fixed, and plain calls
    // work.
    auto get_Number() const { return this->Long(1); }
    auto get_Name() const { return this->Text(2); }
    auto get_Comment() const { return this->Text(3); }
    auto get_Description() const { return this->Text(4); }
    auto get_Source() const { return this->Text(5); }
    // Sharing ends at column 6: column 7 is a number in routes but a key in tracks, so it can't be
    // read here.
    auto get_Type() const { return this->Text(6); }
};

class hlvCRuzRoute : public DescribedPath<1015> {
public:
    using DescribedPath::DescribedPath;

    template <uint16_t N>
    requires OneOf<N, 7>
    auto get_Column() const { return Long(N); }
    template <uint16_t N>
    requires OneOf<N, 8>
    auto get_Column() const { return Key(N); }

    auto get_Tag() const { return Reference<hlvCRuzTag>(101501); }
    // Segments come as a plain collection; an ordered list is offered only for the via points
    // inside each segment.
    auto get_Segments(Query query = {}) const {
        return Collection<hlvCRuzRouteSegment>(101601, query);
    }
    auto get_MultiMedia(Query query = {}) const {
        return Collection<hlvCRuzMultiMedia>(102503, query);
    }
};

class hlvCRuzRouteSegment : public hlvBCRuzObject<1016> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    template <uint16_t N>
    requires OneOf<N, 1, 2, 3>
    auto get_Column() const { return Key(N); }

    auto get_Route() const { return Reference<hlvCRuzRoute>(101601); }
    // The first and last references are also the ones that get_ViaPointList maintains, so binding
    // them by other means puts them out of step with the links between the points.
    auto get_FirstViaPoint() const { return Reference<hlvCRuzViaPoint>(101602); }
    auto get_LastViaPoint() const { return Reference<hlvCRuzViaPoint>(101603); }
    // Relation 102003 tells which segment a point belongs to, not its place there.
    auto get_ViaPoints(Query query = {}) const {
        return Collection<hlvCRuzViaPoint>(102003, query);
    }
    /// The same points, in their order.
    hlvCRuzOrderedList get_ViaPointList() const {
        // For points P, Q and R, the segment refers to P by 101602 and to R by 101603, while Q
        // refers to P and R to Q by 102002. Each call builds a new cursor with its own position
        // and its own checkpoint, so edits that are to be committed or rolled back together have
        // to stay on one cursor or its copies.
        return {GetRecord(), {.first = 101602, .link = 102002, .member = 102003, .last = 101603}};
    }
};

class hlvCRuzTrack : public DescribedPath<1017> {
public:
    using DescribedPath::DescribedPath;

    template <uint16_t N>
    requires OneOf<N, 7>
    auto get_Column() const { return Key(N); }

    auto get_Tag() const { return Reference<hlvCRuzTag>(101701); }
    auto get_Segments(Query query = {}) const {
        return Collection<hlvCRuzTrackSegment>(101801, query);
    }
    auto get_MultiMedia(Query query = {}) const {
        return Collection<hlvCRuzMultiMedia>(102504, query);
    }
};

class hlvCRuzTrackSegment : public hlvBCRuzObject<1018> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    template <uint16_t N>
    requires OneOf<N, 1, 2, 3>
    auto get_Column() const { return Key(N); }

    auto get_Track() const { return Reference<hlvCRuzTrack>(101801); }
    auto get_FirstViaPoint() const { return Reference<hlvCRuzViaPoint>(101802); }
    auto get_LastViaPoint() const { return Reference<hlvCRuzViaPoint>(101803); }
    // Track points have no link relation to a predecessor, so they can't be offered as an ordered
    // list.
    auto get_TrackPoints(Query query = {}) const {
        return Collection<hlvCRuzTrackPoint>(101901, query);
    }
    auto get_ViaPoints(Query query = {}) const {
        return Collection<hlvCRuzViaPoint>(102001, query);
    }
    // The link is the same 102002 as in a route segment's list; only the member relation differs.
    // A via point has just one such link, so it can't stand in a route list and a track list with
    // different predecessors.
    hlvCRuzOrderedList get_ViaPointList() const {
        return {GetRecord(), {.first = 101802, .link = 102002, .member = 102001, .last = 101803}};
    }
};

/// The points of a segment are in the order in which they were stored.
class hlvCRuzTrackPoint : public hlvBCRuzObject<1019> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    // The position is in the point's own row and not in an hlvCRuzGeoPoint, so
    // hlvCRuzGeoPoint::FindByLatLon does not find track points.
    auto get_Latitude() const { return Field<double>(2); }
    auto get_Longitude() const { return Field<double>(3); }
    auto get_Elevation() const { return Field<double>(4); }
    auto get_Speed() const { return Field<double>(5); }
    auto get_TimeStamp() const { return Field<FileTime>(6); }
    template <uint16_t N>
    requires OneOf<N, 1>
    auto get_Column() const { return Key(N); }

    auto get_TrackSegment() const { return Reference<hlvCRuzTrackSegment>(101901); }
};

/// A point of a route, which may stand for a waypoint or a geocache.
class hlvCRuzViaPoint : public hlvBCRuzObject<1020> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    auto get_ViaPointType() const { return Field<hlvViaPointType_t>(7); }
    auto get_Speed() const { return Field<double>(9); }
    auto get_TimeStamp() const { return Field<FileTime>(10); }
    template <uint16_t N>
    requires OneOf<N, 1, 2, 3, 4, 5, 6>
    auto get_Column() const { return Key(N); }
    template <uint16_t N>
    requires OneOf<N, 8>
    auto get_Column() const { return Field<bool>(N); }

    // There is a reference for either kind of segment. The list that a point is inserted through
    // binds its own one, 102001 for tracks or 102003 for routes, and leaves the other alone.
    auto get_TrackSegment() const { return Reference<hlvCRuzTrackSegment>(102001); }
    auto get_RouteSegment() const { return Reference<hlvCRuzRouteSegment>(102003); }
    auto get_GeoPoint() const { return Reference<hlvCRuzGeoPoint>(102004); }
    auto get_Directions() const { return Reference<hlvCRuzDirections>(102005); }
    // The class of the target is not fixed, so this is a RootReference made from the record and
    // the relation, in place of a Reference<T>.
    RootReference get_Object() const { return {GetRecord(), 102006}; }
    /// The point before this one in its list.
    auto get_PreviousViaPoint() const { return Reference<hlvCRuzViaPoint>(102002); }
};

class hlvCRuzContact : public hlvBCRuzObject<1024> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    auto get_UID() const { return Field<Guid>(1); }
    // The three overloads split the unnamed columns by type. Together with column 1 they cover 1
    // to 19, each number once.
    template <uint16_t N>
    requires OneOf<N, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18>
    auto get_Column() const { return Text(N); }
    template <uint16_t N>
    requires OneOf<N, 10, 11>
    auto get_Column() const { return Field<FileTime>(N); }
    template <uint16_t N>
    requires OneOf<N, 12, 13, 14, 19>
    auto get_Column() const { return Key(N); }

    // The digit matches get_Contacts1 to get_Contacts3 in hlvCRuzAddress, which use the same ids.
    auto get_Address1() const { return Reference<hlvCRuzAddress>(102401); }
    auto get_Address2() const { return Reference<hlvCRuzAddress>(102402); }
    auto get_Address3() const { return Reference<hlvCRuzAddress>(102403); }
    auto get_Partnership() const { return Reference<hlvCRuzPartnership>(102404); }

    static auto FindByUID(const hlvCRuzContext& context, hlvSeekType seekType, const Variant& uid) {
        return context.FindByIndex<hlvCRuzContact>(u"UQ_Contact_UID", seekType, {uid});
    }
};

/// A photo, a sound or another file. It uses the one reference that fits its owner.
class hlvCRuzMultiMedia : public hlvBCRuzObject<1025> {
public:
    using hlvBCRuzObject::hlvBCRuzObject;

    auto get_MediaType() const { return Text(2); }
    auto get_FileName() const { return Text(3); }
    template <uint16_t N>
    requires OneOf<N, 1>
    auto get_Column() const { return Key(N); }

    // The relations 102501 to 102506 mirror the get_MultiMedia collections of the six owner
    // classes. A new kind of owner needs a getter at both ends with the same id.
    auto get_WayPoint() const { return Reference<hlvCRuzWayPoint>(102501); }
    auto get_POI() const { return Reference<hlvCRuzPOI>(102502); }
    auto get_Route() const { return Reference<hlvCRuzRoute>(102503); }
    auto get_Track() const { return Reference<hlvCRuzTrack>(102504); }
    auto get_GeoCache() const { return Reference<hlvCRuzGeoCache>(102505); }
    auto get_GeoPoint() const { return Reference<hlvCRuzGeoPoint>(102506); }
};

}  // namespace kest::tracklane
