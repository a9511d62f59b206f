#pragma once

// Where an Eagle upload begins in the receiver's numbered slots, and what it will do to them,
// worked out before anything is sent so that the user can be asked first.

#include <QString>
#include <vector>

#include "gps/eagle/eagle_slots.h"

namespace kest {

/// What is to go into the slots: the waypoints of the upload, or else the points of its routes.
struct EagleSent {
    /// In the order in which they fill consecutive slots.
    WaypointList waypoints;
    /// The points of each route, when the routes bring their own waypoints; else empty.
    std::vector<WaypointList> routePoints;
    /// Whether `waypoints` are the upload's waypoints rather than its route points.
    bool areWaypoints = true;
};

/// The first slot to propose, from 0: where an earlier upload put the first of `sent`, so that
/// the same upload again fills the same slots; else the first free one, else 0.
int ProposeEagleFirstSlot(const EagleSlots& contents, const WaypointList& sent);

/// Where the user chose to begin.
struct EagleStart {
    /// From 1.
    int firstNumber;
    bool deleteOthers;
    /// The user took the slot proposed: what the receiver holds where the upload leaves it alone
    /// is not written again. A slot of the user's own choosing takes the waypoints as asked.
    bool keepHeld;
};

/// The questions that an upload of `sent` from `start` into `contents` needs, each empty when it
/// is not to be asked.
struct EagleStartQuestions {
    /// Before the upload replaces waypoints of the receiver's or moves them to other slots.
    QString slotsFilled;
    /// Before waypoints of the upload, and the routes through them, are left out for want of room.
    QString noRoom;
};
EagleStartQuestions PlanEagleStart(const EagleSlots& contents, const EagleSent& sent,
                                   const EagleStart& start);

}  // namespace kest
