#include "gps/eagle/eagle_slots.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "document/kest_doc.h"
#include "document/objects/kest_waypoint.h"
#include "geo/distance.h"
#include "gps/eagle/eagle_records.h"
#include "gps/link/receiver_make.h"
#include "gps/plan/receiver_names.h"

namespace kest {

bool IsSentAs(const std::optional<GpsPoint>& held, const CKestWaypoint& waypoint) {
    const auto sentAs = [&](const std::string& name) {
        const std::string heldName = ToReceiverText(held->name);
        // One with no character that the receiver takes went as a number. The receiver's own may
        // have a name longer than its settings let an upload send.
        return Trim(name).empty() ? IsNumberName(heldName)
                                  : EqualsNoCase(heldName, Trim(name)) ||
                                        IsUniqueNameOf(heldName, name, EagleNameLength());
    };
    const uint32_t near = GetReceiverTraits().samePlaceFeet;
    // Or as an upload gave it before a character left out took its blank along; or it is the
    // receiver's own, which a read back brought into the map under a name that the user chose.
    return held &&
           (sentAs(ToReceiverName(waypoint.GetName())) ||
            sentAs(ToEarlierReceiverName(waypoint.GetName())) ||
            HasNamesakeElsewhere(*GetActiveDocument(), held->name, held->position, near)) &&
           GetDistanceFeet(held->position, waypoint.GetPosition()) <= near;
}

std::optional<int> FindSlotLeftAlone(const EagleSlots& contents, const CKestWaypoint& waypoint,
                                     int firstSlot, int written, bool clearOthers) {
    if (clearOthers) return std::nullopt;
    for (int slot = 0; slot < std::ssize(contents); ++slot) {
        const bool leftAlone = slot < firstSlot || slot >= firstSlot + written;
        if (leftAlone && IsSentAs(contents[static_cast<size_t>(slot)], waypoint)) return slot;
    }
    return std::nullopt;
}

namespace {

/// Whether `held` is `waypoint` as an upload put it there before the map renamed it: at its place,
/// with the time that the receiver kept of it. A waypoint without a time has nothing to tell it by.
bool IsRenamedCopy(const std::optional<GpsPoint>& held, const CKestWaypoint& waypoint) {
    if (!held || waypoint.m_tTime == kNoTime || held->time != KeptByEagle(waypoint).time) {
        return false;
    }
    return GetDistanceFeet(held->position, waypoint.GetPosition()) <=
           GetReceiverTraits().samePlaceFeet;
}

/// Gives each of `unique` that no slot holds under its name the slot that holds it under the
/// name it had, so that it goes there again under its new one; the question about the slots
/// that an upload fills names the old. The slots so given become `taken`; returns those waypoints.
std::set<const CKestWaypoint*> TakeRenamedCopies(const EagleSlots& contents,
                                                 const WaypointList& unique,
                                                 const std::map<const CKestWaypoint*, int>& slotOf,
                                                 std::vector<bool>& taken,
                                                 EagleShortfall& shortfall) {
    std::set<const CKestWaypoint*> given;
    for (CKestWaypoint* waypoint : unique) {
        if (slotOf.contains(waypoint)) continue;
        for (size_t slot = 0; slot < contents.size(); ++slot) {
            if (taken[slot] || !IsRenamedCopy(contents[slot], *waypoint)) continue;
            shortfall.writes[static_cast<int>(slot)] = waypoint;
            taken[slot] = true;
            given.insert(waypoint);
            break;
        }
    }
    return given;
}

EagleShortfall FillRun(const EagleSlots& contents, const WaypointList& waypoints, int firstSlot,
                       bool clearOthers) {
    const int fit = std::clamp(static_cast<int>(contents.size()) - firstSlot, 0,
                               static_cast<int>(waypoints.size()));
    EagleShortfall shortfall;
    for (int index = 0; index < std::ssize(waypoints); ++index) {
        CKestWaypoint* waypoint = waypoints[static_cast<size_t>(index)];
        const int own = firstSlot + index;
        std::optional<int> held;
        // One that the slot that the upload gives it holds already is there: writing it again
        // would give the receiver's own the name that an upload may send, which may be shorter.
        if (index < fit && IsSentAs(contents[static_cast<size_t>(own)], *waypoint)) {
            held = own;
        } else if (index < fit) {
            shortfall.writes[own] = waypoint;
            continue;
        } else {
            held = FindSlotLeftAlone(contents, *waypoint, firstSlot, fit, clearOthers);
        }
        if (!held) {
            shortfall.left.push_back(waypoint);
            continue;
        }
        shortfall.held.push_back(waypoint);
        shortfall.heldSlots[waypoint] = *held;
    }
    return shortfall;
}

/// The waypoints of `groups`, each once, in the order in which they first come.
WaypointList EachOnce(const std::vector<WaypointList>& groups) {
    WaypointList unique;
    for (const WaypointList& group : groups) {
        for (CKestWaypoint* waypoint : group) {
            if (std::ranges::find(unique, waypoint) == unique.end()) unique.push_back(waypoint);
        }
    }
    return unique;
}

/// Each of `groups` takes empty slots only for all of its waypoints that the receiver lacks, or
/// for none: a route that cannot go leaves them to the routes after it. With `clearOthers` every
/// slot that keeps none of them is to be emptied, so it counts as empty.
EagleShortfall FillAroundHeld(const EagleSlots& contents, const std::vector<WaypointList>& groups,
                              int firstSlot, bool clearOthers) {
    const WaypointList unique = EachOnce(groups);
    std::vector<bool> taken(contents.size());
    std::map<const CKestWaypoint*, int> slotOf;
    const auto take = [&](const CKestWaypoint* waypoint, size_t slot) {
        taken[slot] = true;
        slotOf[waypoint] = static_cast<int>(slot);
    };
    // The slot of its place in the list first, so that two alike on the receiver keep theirs.
    const size_t first = static_cast<size_t>(std::max(firstSlot, 0));
    for (size_t index = 0; index < unique.size(); ++index) {
        const size_t own = first + index;
        if (own < contents.size() && IsSentAs(contents[own], *unique[index]))
            take(unique[index], own);
    }
    for (const CKestWaypoint* waypoint : unique) {
        for (size_t slot = 0; slot < contents.size() && !slotOf.contains(waypoint); ++slot) {
            if (!taken[slot] && IsSentAs(contents[slot], *waypoint)) take(waypoint, slot);
        }
    }
    EagleShortfall shortfall;
    for (CKestWaypoint* waypoint : unique) {
        if (const auto held = slotOf.find(waypoint); held != slotOf.end()) {
            shortfall.held.push_back(waypoint);
            shortfall.heldSlots[waypoint] = held->second;
        }
    }
    std::set<const CKestWaypoint*> written =
        TakeRenamedCopies(contents, unique, slotOf, taken, shortfall);
    for (const WaypointList& group : groups) {
        WaypointList lacking;
        for (CKestWaypoint* waypoint : group) {
            if (!slotOf.contains(waypoint) && !written.contains(waypoint) &&
                std::ranges::find(lacking, waypoint) == lacking.end()) {
                lacking.push_back(waypoint);
            }
        }
        std::vector<size_t> empty;
        for (size_t slot = first; slot < contents.size() && empty.size() < lacking.size(); ++slot) {
            if (!taken[slot] && (clearOthers || !contents[slot])) empty.push_back(slot);
        }
        if (empty.size() < lacking.size()) continue;
        for (size_t index = 0; index < lacking.size(); ++index) {
            shortfall.writes[static_cast<int>(empty[index])] = lacking[index];
            taken[empty[index]] = true;
            written.insert(lacking[index]);
        }
    }
    for (CKestWaypoint* waypoint : unique) {
        if (!slotOf.contains(waypoint) && !written.contains(waypoint)) {
            shortfall.left.push_back(waypoint);
        }
    }
    return shortfall;
}

}  // namespace

EagleShortfall FindEagleShortfall(const EagleSlots& contents, const WaypointList& waypoints,
                                  int firstSlot, bool clearOthers, bool keepHeld) {
    if (!keepHeld) return FillRun(contents, waypoints, firstSlot, clearOthers);
    std::vector<WaypointList> each;
    for (CKestWaypoint* waypoint : waypoints) each.push_back({waypoint});
    return FillAroundHeld(contents, each, firstSlot, clearOthers);
}

EagleShortfall FindEagleRouteShortfall(const EagleSlots& contents,
                                       const std::vector<WaypointList>& routes, int firstSlot) {
    return FillAroundHeld(contents, routes, firstSlot, false);
}

}  // namespace kest
