#include "gps/eagle/eagle_slots.h"

#include <algorithm>
#include <map>
#include <vector>

#include "document/kest_doc.h"
#include "document/objects/kest_waypoint.h"
#include "geo/distance.h"
#include "gps/eagle/eagle_records.h"
#include "gps/halvoren/receiver_names.h"
#include "gps/link/receiver_make.h"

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

EagleShortfall FillAroundHeld(const EagleSlots& contents, const WaypointList& waypoints,
                              int firstSlot) {
    WaypointList unique;
    for (CKestWaypoint* waypoint : waypoints) {
        if (std::ranges::find(unique, waypoint) == unique.end()) unique.push_back(waypoint);
    }
    std::vector<bool> taken(contents.size());
    std::map<const CKestWaypoint*, int> slotOf;
    const auto take = [&](const CKestWaypoint* waypoint, size_t slot) {
        taken[slot] = true;
        slotOf[waypoint] = static_cast<int>(slot);
    };
    // The slot of its place in the list first, so that two alike on the receiver keep theirs.
    for (size_t index = 0; index < unique.size(); ++index) {
        const size_t own = static_cast<size_t>(std::max(firstSlot, 0)) + index;
        if (own < contents.size() && IsSentAs(contents[own], *unique[index]))
            take(unique[index], own);
    }
    for (const CKestWaypoint* waypoint : unique) {
        for (size_t slot = 0; slot < contents.size() && !slotOf.contains(waypoint); ++slot) {
            if (!taken[slot] && IsSentAs(contents[slot], *waypoint)) take(waypoint, slot);
        }
    }
    EagleShortfall shortfall;
    size_t next = static_cast<size_t>(std::max(firstSlot, 0));
    for (CKestWaypoint* waypoint : unique) {
        if (const auto held = slotOf.find(waypoint); held != slotOf.end()) {
            shortfall.held.push_back(waypoint);
            shortfall.heldSlots[waypoint] = held->second;
            continue;
        }
        while (next < contents.size() && (taken[next] || contents[next])) ++next;
        if (next == contents.size()) {
            shortfall.left.push_back(waypoint);
            continue;
        }
        shortfall.writes[static_cast<int>(next)] = waypoint;
        taken[next] = true;
    }
    return shortfall;
}

}  // namespace

EagleShortfall FindEagleShortfall(const EagleSlots& contents, const WaypointList& waypoints,
                                  int firstSlot, bool clearOthers, bool keepHeld) {
    return keepHeld && !clearOthers ? FillAroundHeld(contents, waypoints, firstSlot)
                                    : FillRun(contents, waypoints, firstSlot, clearOthers);
}

}  // namespace kest
