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
    return held &&
           IsUniqueNameOf(ToReceiverText(held->name), ToReceiverName(waypoint.GetName()),
                          EagleNameLength()) &&
           GetDistanceFeet(held->position, waypoint.GetPosition()) <=
               GetReceiverTraits().samePlaceFeet;
}

EagleShortfall FindEagleShortfall(const EagleSlots& contents, const WaypointList& waypoints,
                                  int firstSlot, bool clearOthers) {
    const auto capacity = std::ssize(contents);
    const auto fit = std::clamp<std::ptrdiff_t>(capacity - firstSlot, 0, std::ssize(waypoints));
    const auto leftAlone = [&](std::ptrdiff_t slot) {
        return !clearOthers && (slot < firstSlot || slot >= firstSlot + fit);
    };
    const auto isHeld = [&](const CKestWaypoint* waypoint) {
        for (std::ptrdiff_t slot = 0; slot < capacity; ++slot) {
            if (leftAlone(slot) && IsSentAs(contents[static_cast<size_t>(slot)], *waypoint))
                return true;
        }
        return false;
    };
    EagleShortfall shortfall;
    for (CKestWaypoint* waypoint : waypoints | std::views::drop(fit)) {
        (isHeld(waypoint) ? shortfall.held : shortfall.left).push_back(waypoint);
    }
    return shortfall;
}

}  // namespace kest
