#include "gps/eagle/eagle_slots.h"

#include <algorithm>
#include <ranges>

#include "document/objects/kest_waypoint.h"
#include "geo/distance.h"
#include "gps/eagle/eagle_records.h"
#include "gps/halvoren/receiver_names.h"
#include "gps/link/receiver_make.h"

namespace kest {

bool IsSentAs(const std::optional<GpsPoint>& held, const CKestWaypoint& waypoint) {
    const auto sentAs = [&](const std::string& name) {
        const std::string heldName = ToReceiverText(held->name);
        // One with no character that the receiver takes went as a number.
        return Trim(name).empty() ? IsNumberName(heldName)
                                  : IsUniqueNameOf(heldName, name, EagleNameLength());
    };
    // Or as an upload gave it before a character left out took its blank along.
    return held &&
           (sentAs(ToReceiverName(waypoint.GetName())) ||
            sentAs(ToEarlierReceiverName(waypoint.GetName()))) &&
           GetDistanceFeet(held->position, waypoint.GetPosition()) <=
               GetReceiverTraits().samePlaceFeet;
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
                                  int firstSlot, bool clearOthers) {
    const int fit = std::clamp(static_cast<int>(contents.size()) - firstSlot, 0,
                               static_cast<int>(waypoints.size()));
    EagleShortfall shortfall;
    for (CKestWaypoint* waypoint : waypoints | std::views::drop(fit)) {
        const bool held =
            FindSlotLeftAlone(contents, *waypoint, firstSlot, fit, clearOthers).has_value();
        (held ? shortfall.held : shortfall.left).push_back(waypoint);
    }
    return shortfall;
}

}  // namespace kest
