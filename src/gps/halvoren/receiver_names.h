#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "gps/link/transfer_support.h"
#include "platform/base/ascii.h"

namespace kest {

/// `name` cut to the length of names on the receiver if neither is taken; else the first with a
/// suffix "-1", "-2"... in place of its end that is not.
std::string MakeUniqueName(std::string_view name,
                           const std::function<bool(std::string_view)>& isTaken);

/// The names under which the waypoints of one upload reach a receiver, or a file of one, that
/// keeps one waypoint of each name. A name that the receiver holds, or that an earlier waypoint of
/// the upload got, gets a suffix in place of its end: with names of 8 characters, WATERFALL next
/// to WATERFALL becomes WATERF-1, and WATER-10 when WATERF-1 to WATERF-9 are taken as well.
class CReceiverNames {
public:
    using NameSet = std::set<std::string, LessNoCase>;

    /// `held` is what the receiver has. With `askToReplace`, a waypoint whose whole name is among
    /// them may replace the receiver's if the user agrees; a name that had to be cut never does.
    explicit CReceiverNames(NameSet held = {}, bool askToReplace = false);

    /// Asks about those of `waypoints` that would replace one of the receiver's, if it may.
    void Prepare(const WaypointList& waypoints);
    /// The same for every call with one waypoint.
    std::string NameOf(CKestWaypoint& waypoint);
    /// The name that each waypoint got so far.
    const std::map<CKestWaypoint*, std::string>& Given() const { return m_given; }

private:
    bool IsTaken(std::string_view name) const;

    NameSet m_taken;
    /// Names of the receiver that the user let waypoints of the same whole name replace. Until one
    /// of those arrives they stay taken for every other waypoint.
    NameSet m_replaceable;
    const bool m_askToReplace;
    std::map<CKestWaypoint*, std::string> m_given;
};

}  // namespace kest
