#include "gps/eagle/eagle_slots.h"

#include <algorithm>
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

EagleShortfall FindEagleShortfall(const EagleSlots& contents, const WaypointList& waypoints,
                                  int firstSlot, bool clearOthers, bool keepHeld) {
    const int fit = std::clamp(static_cast<int>(contents.size()) - firstSlot, 0,
                               static_cast<int>(waypoints.size()));
    EagleShortfall shortfall;
    // The slot that the upload would give a held waypoint keeps what it holds.
    std::vector<int> kept;
    for (int index = 0; index < std::ssize(waypoints); ++index) {
        CKestWaypoint* waypoint = waypoints[static_cast<size_t>(index)];
        // One that the slot that the upload gives it holds already is there: writing it again
        // would give the receiver's own the name that an upload may send, which may be shorter.
        const int own = firstSlot + index;
        if (index < fit && IsSentAs(contents[static_cast<size_t>(own)], *waypoint)) {
            shortfall.held.push_back(waypoint);
            shortfall.heldSlots[waypoint] = own;
            continue;
        }
        if (keepHeld || index >= fit) {
            if (const std::optional<int> slot =
                    FindSlotLeftAlone(contents, *waypoint, firstSlot, fit, clearOthers)) {
                shortfall.held.push_back(waypoint);
                shortfall.heldSlots[waypoint] = *slot;
                if (index < fit) kept.push_back(firstSlot + index);
            }
        }
    }
    for (int index = fit; index < std::ssize(waypoints); ++index) {
        CKestWaypoint* waypoint = waypoints[static_cast<size_t>(index)];
        if (std::ranges::find(shortfall.held, waypoint) != shortfall.held.end()) continue;
        // One that such a slot holds stays on the receiver, though it comes after the last slot.
        const auto keptSlot = std::ranges::find_if(kept, [&](int slot) {
            return IsSentAs(contents[static_cast<size_t>(slot)], *waypoint);
        });
        if (keptSlot == kept.end()) {
            shortfall.left.push_back(waypoint);
            continue;
        }
        shortfall.held.push_back(waypoint);
        shortfall.heldSlots[waypoint] = *keptSlot;
    }
    return shortfall;
}

}  // namespace kest
