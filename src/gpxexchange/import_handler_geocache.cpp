// The geocache extension of a waypoint or a route point.

#include "gpxexchange/import_handler.h"
#include "gpxexchange/ruz_gpx.h"

namespace kest::tracklane {
namespace {

/// Empty for a missing attribute too, because the export cannot do without these values.
hlvstring_t TextOf(const hlvCXmlAttributes& attributes, std::u16string_view name) {
    // A missing attribute and an empty one give the same result, so a caller that must tell them
    // apart has to call Find itself, as ReadGeoCacheAttributes does for the id.
    const auto* attribute = attributes.Find(name);
    return attribute ? attribute->value.c_str() : u"";
}

// Puts the text into the form the column codec stores, so that a lookup by key compares like with
// like.
Variant TextKey(const hlvstring_t& text) { return ColumnCodec<hlvstring_t>::Store(text); }

}  // namespace

// A cache inside a route point is looked up through the via point and may already exist, while one
// inside a waypoint is newly created, counted and bound to the current waypoint. FinishGeoCache
// later relies on m_cacheInRoutePoint to tell the two apart.
bool hlvCXmlReaderContent::StartGeoCache(Attributes attributes, bool inRoutePoint) {
    Required(attributes, u"GeoCache should have attributes.");
    if (inRoutePoint) {
        m_geoCache = GetViaPointGeoCache();
    } else {
        m_geoCache = m_database.Create<hlvCRuzGeoCache>();
        ++m_exchange.Tallies().geoCaches;
        Check(m_geoCache.get_WayPoint().Bind(m_wayPoint));
    }
    ReadGeoCacheAttributes(*attributes);
    // Both texts outlive a cache element, so without this reset a cache that names no country or
    // state would get the address of the one before it.
    m_country = m_state = hlvstring_t();
    m_cacheInRoutePoint = inRoutePoint;
    m_wayPointHasCache = !inRoutePoint;
    return Enter(State::GeoCache);
}

// Calling this again for the same via point returns the cache already bound there. Otherwise the
// new cache is put between the two: it takes over the waypoint, and the via point then refers to
// the cache instead.
hlvCRuzGeoCache hlvCXmlReaderContent::GetViaPointGeoCache() {
    auto cache = m_viaPoint.get_Object().GetObjectAs<hlvCRuzGeoCache>();
    if (!cache.IsNull()) return cache;

    // Fetched before the via point is bound to the cache further down, since the waypoint is
    // obtained through that same via point.
    const hlvCRuzWayPoint wayPoint = GetViaPointWayPoint();
    cache = m_database.Create<hlvCRuzGeoCache>();
    Check(cache.get_WayPoint().Bind(wayPoint));
    Check(m_viaPoint.get_Object().BindToRootOf(cache));
    return cache;
}

void hlvCXmlReaderContent::ReadGeoCacheAttributes(const hlvCXmlAttributes& attributes) {
    // Only a missing id is refused here; an id that is present but empty is stored as it stands.
    if (!attributes.Find(u"id")) Fail(u"GeoCache should have geocache id attribute.", kInvalidData);
    m_geoCache.get_CacheID() = TextOf(attributes, u"id");
    // The comparison is exact, so "True" sets the flag and "true" or "1" clears it. Without the
    // attribute the property is left untouched, which matters for a cache that was reused from a
    // via point.
    if (const auto* flag = attributes.Find(u"available"))
        m_geoCache.get_Available() = flag->value == u"True";
    if (const auto* flag = attributes.Find(u"archived"))
        m_geoCache.get_Archived() = flag->value == u"True";
}

// Only children with a structure of their own get a new state. For the others the state stays
// GeoCache, and EndInGeoCache picks up their text.
bool hlvCXmlReaderContent::StartInGeoCache(Name name, Attributes attributes) {
    if (name == u"owner") return StartOwner(attributes);
    if (name == u"travelbugs") return Enter(State::TravelBugs);
    if (name != u"logs") return true;
    // StartLog increments before it stores, so the first log of each list gets ordinal 1.
    m_logOrdinal = 0;
    return Enter(State::Logs);
}

bool hlvCXmlReaderContent::EndInGeoCache(Name name) {
    if (name == u"cache") return FinishGeoCache();
    // Country and state are held back because a single address is made from both, which can only
    // happen once the cache element ends.
    if (name == u"country") m_country = m_text;
    if (name == u"state") m_state = m_text;
    Fill(name, u"name", m_geoCache.get_Name());
    Fill(name, u"placed_by", m_geoCache.get_PlacedBy());
    Fill(name, u"type", m_geoCache.get_Type());
    Fill(name, u"container", m_geoCache.get_Container());
    Fill(name, u"terrain", m_geoCache.get_Terrain());
    Fill(name, u"difficulty", m_geoCache.get_Difficulty());
    Fill(name, u"short_description", m_geoCache.get_ShortDescription());
    Fill(name, u"long_description", m_geoCache.get_LongDescription());
    Fill(name, u"encoded_hints", m_geoCache.get_EncodedHints());
    return true;
}

bool hlvCXmlReaderContent::FinishGeoCache() {
    // Empties the member while the local handle keeps the cache usable for the rest of the method.
    const hlvCRuzGeoCache cache = std::exchange(m_geoCache, {});
    // The type selection applies only to a waypoint's own cache; one in a route point gets its
    // address even when geocaches are not selected.
    if (m_cacheInRoutePoint || m_exchange.IsTypeSelected(hlvCRuzGeoCache::kTypeId)) {
        // One of the two is enough: a country without a state still yields an address, with an
        // empty state.
        if (m_country.length() > 0 || m_state.length() > 0)
            Check(cache.get_Address().Bind(FindOrCreateAddress()));
        // The geocache of a route point goes to the merge with that.
        if (!m_cacheInRoutePoint) m_exchange.ImportGeoCache(cache);
    }
    return Leave();
}

// Reuses an address with the same state and country, and creates and counts one only when none is
// found. A database failure in either step is passed to Fail with its original status.
hlvCRuzAddress hlvCXmlReaderContent::FindOrCreateAddress() try {
    // The three leading key parts are left empty, and state comes before country in the key.
    auto address = hlvCRuzAddress::FindByAddress(m_database, kKeysEqual, {}, {}, {},
                                                 TextKey(m_state), TextKey(m_country))
                       .NextObject();
    if (!address.IsNull()) return address;

    address = m_database.Create<hlvCRuzAddress>();
    address.get_Country() = m_country;
    address.get_State() = m_state;
    ++m_exchange.Tallies().addresses;
    return address;
} catch (const hlvCOdbException& failure) {
    Fail(u"Ruz Exception in get_GeoCacheAddress...", failure.GetStatus());
}

bool hlvCXmlReaderContent::StartOwner(Attributes attributes) {
    constexpr int32_t kNoOwnerId = -1;
    const hlvstring_t idText =
        TextOf(Required(attributes, u"GeoCacheOwner should have attributes."), u"id");
    // A missing id and an empty one both become -1 and fail below, and so does an id written as
    // "-1".
    const int32_t id = idText.length() > 0 ? TextToLong(idText.view()) : kNoOwnerId;
    if (id == kNoOwnerId) Fail(u"GeoCacheOwner should have attribute 'id'...", kErrInternal);

    // Kept in m_owner because the name is the element's text, which is known only when FinishOwner
    // runs.
    m_owner = FindOrCreateOwner(id);
    Check(m_geoCache.get_Owner().Bind(m_owner));
    return Enter(State::Owner);
}

// A new owner carries only its id when it is returned; FinishOwner adds the name.
hlvCRuzGeoCacheOwner hlvCXmlReaderContent::FindOrCreateOwner(int32_t ownerId) try {
    auto owner =
        hlvCRuzGeoCacheOwner::FindByOwnerID(m_database, kKeysEqual, Variant(ownerId)).NextObject();
    if (!owner.IsNull()) return owner;

    owner = m_database.Create<hlvCRuzGeoCacheOwner>();
    owner.get_OwnerId() = ownerId;
    return owner;
} catch (const hlvCOdbException& failure) {
    Fail(u"Ruz Exception in get_GeoCacheOwner...", failure.GetStatus());
}

bool hlvCXmlReaderContent::FinishOwner() {
    const hlvCRuzGeoCacheOwner owner = std::exchange(m_owner, {});
    // Also overwrites the name of an owner found in the database, so the latest file read decides
    // it.
    owner.get_Name() = m_text;
    // Only a new owner is written along with the geocache.
    if (owner.IsStored()) Check(owner.Write());
    return Leave();
}

bool hlvCXmlReaderContent::StartLog(Attributes attributes) {
    // Attributes are required, but a missing id among them only leaves the log's id empty.
    const hlvstring_t id =
        TextOf(Required(attributes, u"GeoCacheLog should have attributes"), u"id");
    m_log = m_database.Create<hlvCRuzGeoCacheLog>();
    Check(m_log.get_GeoCache().Bind(m_geoCache));
    m_log.get_Ordinal() = ++m_logOrdinal;
    m_log.get_LogId() = id;
    return Enter(State::Log);
}

bool hlvCXmlReaderContent::StartInLog(Name name, Attributes attributes) {
    if (name == u"finder") {
        const auto* id =
            Required(attributes, u"GeoCacheLog finder should have attributes").Find(u"id");
        // The finder's id is optional, while its name arrives as text and is stored by EndInLog.
        if (id) m_log.get_FinderId() = TextToLong(id->value);
    } else if (name == u"log_wpt" && attributes) {
        Check(m_log.get_GeoPoint().Bind(ReadPosition(attributes)));
    }
    return true;
}

bool hlvCXmlReaderContent::EndInLog(Name name) {
    Fill(name, u"date", m_log.get_Date());
    Fill(name, u"type", m_log.get_Type());
    Fill(name, u"text", m_log.get_Text());
    Fill(name, u"finder", m_log.get_Finder());
    // Ends of child elements answer true and stay in the log; only the end of the log itself
    // leaves the state.
    return name != u"log" || Leave();
}

bool hlvCXmlReaderContent::StartTravelBug(Attributes attributes) {
    Required(attributes, u"TravelBug should have attributes");
    m_travelBug = m_database.Create<hlvCRuzTravelBug>();
    m_travelBug.get_BugId() = TextOf(*attributes, u"id");
    m_travelBug.get_Reference() = TextOf(*attributes, u"ref");
    Check(m_travelBug.get_GeoCache().Bind(m_geoCache));
    return Enter(State::TravelBug);
}

// The name is either a child or, as we write it, the element's own text.
bool hlvCXmlReaderContent::EndInTravelBug(Name name) {
    // Fill answers true when the element was the name child, so only the end of the travel bug
    // itself gets past this line.
    if (Fill(name, u"name", m_travelBug.get_Name()) || name != u"travelbug") return true;
    // Non-empty text replaces a name taken from a child, and empty text leaves that name alone.
    // With neither, the empty text is stored so that the name is not null.
    if (m_text.length() > 0 || m_travelBug.get_Name().IsNull()) m_travelBug.get_Name() = m_text;
    return Leave();
}

}  // namespace kest::tracklane
