/*
 * Checks a waypoint's symbol against a fixed list of names and writes a default into the record
 * where the check fails.
 */
#include "gpxexchange/waypoint_symbols.h"

namespace kest::tracklane {
namespace {

constexpr char16_t kDefaultSymbol[] = u"Crossed Square";
constexpr const char16_t* kSymbols[] = {
    u"Aerial",       u"Airport",      u"Amusement Park",
    u"ATM",          u"Auto Repair",  u"Boating",
    u"Box",          u"Buoy",         u"Camping",
    kDefaultSymbol,  u"Exit Ramp",    u"First Aid",
    u"Fuel",         u"Garden",       u"Golf",
    u"Hotel",        u"House",        u"Hunting/Fishing",
    u"Large City",   u"Lighthouse",   u"Major City",
    u"Marina",       u"Medium City",  u"Museum",
    u"Nav Aid",      u"Obstruction",  u"Park",
    u"Resort",       u"Restaurant",   u"Rock",
    u"RV Service",   u"Scuba",        u"Shooting",
    u"Sight Seeing", u"Small City",   u"Sounding",
    u"Sports Arena", u"Tourist Info", u"Truck Service",
    u"Winery",       u"Wreck",        u"Zoo",
};

bool IsKnownSymbol(const hlvstring_t& name) {
    return std::ranges::any_of(kSymbols,
                               [&](const char16_t* known) { return name.compare_nocase(known); });
}

}  // namespace

bool CheckWaypointSymbol(const hlvCRuzWayPoint& wayPoint) {
    if (wayPoint.IsNull()) return false;
    // This is a handle on the waypoint's field, not a copy of its text. Assigning to it therefore
    // changes the record, although the handle is const.
    const auto symbol = wayPoint.get_Symbol();
    // The null test comes first, so that Get is called only when there is a value.
    if (symbol.IsNull() || !IsKnownSymbol(symbol.Get())) symbol = kDefaultSymbol;
    // True says that there was a waypoint to check, not that its symbol was already known.
    return true;
}

}  // namespace kest::tracklane
