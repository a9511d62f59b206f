#include "gps/eagle/eagle_start.h"

#include <QStringList>
#include <algorithm>

namespace kest {
namespace {

/// The receiver's waypoints in the slots that an upload writes.
struct SlotsFilled {
    /// Those that it replaces by others.
    QStringList lost;
    /// Those that it writes again into another of its slots: they stay on the receiver, but its
    /// routes, which go through slot numbers, lead through other waypoints there.
    QStringList moved;
};

SlotsFilled FindSlotsFilled(const EagleSlots& contents, const EagleShortfall& shortfall) {
    const auto writtenAgain = [&](const std::optional<GpsPoint>& point) {
        return std::ranges::any_of(
            shortfall.writes, [&](const auto& write) { return IsSentAs(point, *write.second); });
    };
    SlotsFilled filled;
    for (const auto& [slot, waypoint] : shortfall.writes) {
        const std::optional<GpsPoint>& there = contents.at(static_cast<size_t>(slot));
        if (there) (writtenAgain(there) ? filled.moved : filled.lost) << there->name;
    }
    return filled;
}

/// Those that the receiver holds where the upload leaves it alone are on it already: only the
/// others go without for want of room. Around what the receiver holds, a route that brings its
/// own waypoints takes empty slots only for all of those that the receiver lacks; into emptied
/// slots it writes them from the first on.
EagleShortfall FindStartShortfall(const EagleSlots& contents, const EagleSent& sent,
                                  const EagleStart& start) {
    const int first = start.firstNumber - 1;
    if (start.keepHeld && !start.deleteOthers && !sent.areWaypoints) {
        return FindEagleRouteShortfall(contents, sent.routePoints, first);
    }
    return FindEagleShortfall(contents, sent.waypoints, first, start.deleteOthers,
                              start.keepHeld && (sent.areWaypoints || !start.deleteOthers));
}

/// The question before an upload fills the slots from `first` (from 0) to `end` (past the last).
QString DescribeSlotsFilled(const SlotsFilled& filled, int first, int end) {
    if (filled.lost.isEmpty() && filled.moved.isEmpty()) return {};
    const QString moved =
        filled.moved.isEmpty()
            ? QString()
            : QString(
                  "%1 %2 into other slots there, and any of its routes through %3 will lead "
                  "through other waypoints then.\n\n")
                  .arg(filled.moved.join(", "), filled.moved.size() == 1 ? "goes" : "go",
                       filled.moved.size() == 1 ? "it" : "them");
    return QString(
               "Your GPS receiver holds waypoints in the slots from %1 to %2, which this upload "
               "fills%3.\n\n%4Do you want to %5?")
        .arg(first + 1)
        .arg(end)
        .arg(filled.lost.isEmpty() ? QString() : ": " + filled.lost.join(", "), moved,
             filled.lost.isEmpty() ? "go on" : "replace them");
}

/// What room the receiver has from slot `first` (from 0) on. Around what it holds only the empty
/// slots take waypoints.
QString DescribeRoom(const EagleSlots& contents, int first, bool onlyEmptySlots) {
    const int capacity = static_cast<int>(contents.size());
    if (!onlyEmptySlots) {
        return QString("Your GPS receiver has %1 waypoint slots, so from slot %2 on ")
            .arg(capacity)
            .arg(first + 1);
    }
    const auto empty = std::count_if(contents.begin() + std::clamp(first, 0, capacity),
                                     contents.end(), [](const auto& slot) { return !slot; });
    return QString("From slot %1 on, your GPS receiver has %2, so ")
        .arg(first + 1)
        .arg(empty == 0   ? QString("no empty waypoint slot")
             : empty == 1 ? QString("1 empty waypoint slot")
                          : QString("%1 empty waypoint slots").arg(empty));
}

/// Of `count` waypoints, `there` are on the receiver already and `left` do not fit.
QString DescribeWhatFits(int count, int there, int left) {
    const int fit = count - there - left;
    const QString alreadyThere = there == 0   ? QString()
                                 : there == 1 ? QString(" (1 more is on it already)")
                                              : QString(" (%1 more are on it already)").arg(there);
    if (fit > 0) {
        return QString(
                   "only %1 of the %2 waypoints fit%3; %4 will not be sent, nor the routes "
                   "through them.\n\nDo you want to send the %1 that fit?")
            .arg(fit)
            .arg(count - there)
            .arg(alreadyThere)
            .arg(left);
    }
    if (left == 1) {
        return QString(
                   "the 1 waypoint to send does not fit%1; it will not be sent, nor the routes "
                   "through it.\n\nDo you want to go on without it?")
            .arg(alreadyThere);
    }
    return QString(
               "none of the %1 waypoints to send fit%2; they will not be sent, nor the routes "
               "through them.\n\nDo you want to go on without them?")
        .arg(left)
        .arg(alreadyThere);
}

}  // namespace

int ProposeEagleFirstSlot(const EagleSlots& contents, const WaypointList& sent) {
    const auto held = std::ranges::find_if(
        contents, [&](const auto& slot) { return !sent.empty() && IsSentAs(slot, *sent.front()); });
    if (held != contents.end()) return static_cast<int>(held - contents.begin());
    const auto free =
        std::ranges::find_if(contents, [](const auto& slot) { return !slot.has_value(); });
    return free == contents.end() ? 0 : static_cast<int>(free - contents.begin());
}

EagleStartQuestions PlanEagleStart(const EagleSlots& contents, const EagleSent& sent,
                                   const EagleStart& start) {
    const int first = start.firstNumber - 1;
    const EagleShortfall shortfall = FindStartShortfall(contents, sent, start);
    // A waypoint that two routes share goes once around what the receiver holds.
    const int count =
        static_cast<int>(shortfall.held.size() + shortfall.writes.size() + shortfall.left.size());
    const int end = std::clamp(first + count, 0, static_cast<int>(contents.size()));
    EagleStartQuestions questions;
    if (!start.deleteOthers) {
        questions.slotsFilled =
            DescribeSlotsFilled(FindSlotsFilled(contents, shortfall), first, end);
    }
    const int left = static_cast<int>(shortfall.left.size());
    if (left > 0) {
        questions.noRoom = DescribeRoom(contents, first, start.keepHeld && !start.deleteOthers) +
                           DescribeWhatFits(count, static_cast<int>(shortfall.held.size()), left);
    }
    return questions;
}

}  // namespace kest
