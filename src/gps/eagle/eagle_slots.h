#pragma once

// What an upload makes of the numbered waypoint slots of an Eagle, worked out from what the slots
// hold before it, so that the question asked before an upload and its result agree.

#include <map>
#include <optional>
#include <vector>

#include "gps/link/gps_importer.h"
#include "gps/link/transfer_support.h"

namespace kest {

/// What each waypoint slot holds, from slot 0, positions in the program's datum.
using EagleSlots = std::vector<std::optional<GpsPoint>>;

/// Whether `held` is `waypoint` as an upload sends it: its name on the receiver, or that name told
/// apart from another by a suffix, at its place to the receiver's precision; or the receiver's own
/// there, whose name the map gives a waypoint elsewhere (see HasNamesakeElsewhere).
bool IsSentAs(const std::optional<GpsPoint>& held, const CKestWaypoint& waypoint);

/// The slot in which `contents` holds `waypoint` among those that an upload writing `written`
/// slots from `firstSlot` (from 0) on leaves alone, or nothing. With `clearOthers` it leaves none.
std::optional<int> FindSlotLeftAlone(const EagleSlots& contents, const CKestWaypoint& waypoint,
                                     int firstSlot, int written, bool clearOthers);

/// What an upload does with each of its waypoints.
struct EagleShortfall {
    /// Those that the receiver holds in the slot that the upload gives them, or in a slot that
    /// the upload leaves alone: they are on it already, and that slot keeps what it holds.
    WaypointList held;
    /// The slot that holds each of `held`, from 0.
    std::map<const CKestWaypoint*, int> heldSlots;
    /// The slots, from 0, that the upload writes, with the waypoint that each gets.
    std::map<int, const CKestWaypoint*> writes;
    /// Those others that find no slot, which go without for want of room.
    WaypointList left;
};

/// What becomes of `waypoints` sent into `contents` from `firstSlot` (from 0) on.
///
/// Into the run of slots from there, each in the slot of its place in the list, by default: one
/// that its slot holds already is held; of the others, those past the last slot may be held
/// elsewhere, unless `clearOthers` empties every other slot.
///
/// Around what the receiver holds with `keepHeld` (the user took the number proposed): each that a
/// slot holds anywhere keeps that slot, so that the receiver's own routes still go through it
/// however the list was reordered, and the others fill the empty slots from `firstSlot` on. Such an
/// upload replaces nothing, and sends a waypoint that the list holds twice once. With
/// `clearOthers` as well, the slots that keep none of the list are emptied, so the others fill
/// them from `firstSlot` on.
EagleShortfall FindEagleShortfall(const EagleSlots& contents, const WaypointList& waypoints,
                                  int firstSlot, bool clearOthers, bool keepHeld = false);

/// FindEagleShortfall with `keepHeld`, for routes that bring their own waypoints, each route's
/// points in a list: the points of a route that the receiver lacks take empty slots all together
/// or not at all, so that a route that cannot go leaves them to the routes after it.
EagleShortfall FindEagleRouteShortfall(const EagleSlots& contents,
                                       const std::vector<WaypointList>& routes, int firstSlot);

}  // namespace kest
