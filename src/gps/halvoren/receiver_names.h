#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "gps/link/transfer_support.h"
#include "platform/base/ascii.h"

namespace kest {

/// `name` cut to `length` if neither is taken; else the first with a suffix "-1", "-2"... in place
/// of its end that is not.
std::string MakeUniqueName(std::string_view name, size_t length,
                           const std::function<bool(std::string_view)>& isTaken);
/// The same with the length of names in sentences.
std::string MakeUniqueName(std::string_view name,
                           const std::function<bool(std::string_view)>& isTaken);

/// The names under which the waypoints of one upload reach a receiver, or a file of one, that
/// keeps one waypoint of each name. Names go in the characters that the receiver takes (see
/// ToReceiverName); one left with none of its own gets a number, "001", "002"... A name that the
/// receiver holds, or that an earlier waypoint of the upload got, gets a suffix in place of its
/// end: with names of 8 characters, WATERFALL next to WATERFALL becomes WATERF-1, and WATER-10
/// when WATERF-1 to WATERF-9 are taken as well.
class CReceiverNames {
public:
    using NameSet = std::set<std::string, LessNoCase>;

    /// How a receiver writes the document's names.
    struct Form {
        /// A name's bytes, in the receiver's letter case, as the receiver would have them if it
        /// had no limit of length.
        std::function<std::string(std::string_view)> whole;
        /// That limit.
        size_t length;
        /// Whether a name that is free when cut is sent whole, for the receiver to cut: one that
        /// keeps longer names than `length` then keeps more of it.
        bool sendsWhole;
    };
    /// The names of sentences.
    static Form SentenceForm();

    /// `held` is what the receiver has. With `askToReplace`, a waypoint whose whole name is among
    /// them may replace the receiver's if the user agrees; a name that had to be cut, or that lost
    /// characters that the receiver refuses, never does.
    explicit CReceiverNames(NameSet held = {}, bool askToReplace = false,
                            Form form = SentenceForm());

    /// Asks about those of `waypoints` that would replace one of the receiver's, if it may.
    void Prepare(const WaypointList& waypoints);
    /// The same for every call with one waypoint.
    std::string NameOf(CKestWaypoint& waypoint);
    /// The name that each waypoint got so far.
    const std::map<CKestWaypoint*, std::string>& Given() const { return m_given; }

private:
    /// A waypoint's name as the receiver would have it with every character, and as it gets it.
    struct Versions {
        std::string whole;
        std::string accepted;
    };

    Versions VersionsOf(const CKestWaypoint& waypoint) const;
    bool IsTaken(std::string_view name) const;
    bool ArrivesWhole(const Versions& name) const {
        return name.accepted == name.whole && name.whole.size() <= m_form.length;
    }

    const Form m_form;
    NameSet m_taken;
    /// Names of the receiver that the user let waypoints of the same whole name replace. Until one
    /// of those arrives they stay taken for every other waypoint.
    NameSet m_replaceable;
    const bool m_askToReplace;
    std::map<CKestWaypoint*, std::string> m_given;
};

}  // namespace kest
