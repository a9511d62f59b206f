#pragma once

#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "geo/geo_point.h"
#include "gps/link/gps_importer.h"
#include "gps/link/transfer_support.h"
#include "platform/base/ascii.h"
#include "platform/base/name_suffix.h"

namespace kest {

/// The names of the points of each route that a receiver holds, by the route's number.
using HeldRoutePoints = std::map<int, std::vector<std::string>>;

/// `name` cut to `length` if neither is taken; else the first with a suffix "-1", "-2"... in place
/// of its end that is not.
std::string MakeUniqueName(std::string_view name, size_t length,
                           const std::function<bool(std::string_view)>& isTaken);
/// "001", "002"...: the first that is not taken. A waypoint left with no character that the
/// receiver takes goes under it, as the document numbers waypoints without a name.
std::string MakeNumberName(const std::function<bool(std::string_view)>& isTaken);
/// Whether `name` is made of digits only, as MakeNumberName's are.
bool IsNumberName(std::string_view name);
/// How a receiver tells names apart: in any letter case, as most do, or as they are, for one that
/// keeps Summit beside SUMMIT.
struct NameOrder {
    using is_transparent = void;
    bool caseMatters = false;

    bool operator()(std::string_view a, std::string_view b) const {
        return caseMatters ? a < b : LessNoCase{}(a, b);
    }
    bool Same(std::string_view a, std::string_view b) const {
        return !(*this)(a, b) && !(*this)(b, a);
    }
};

/// Names as a receiver tells them apart.
using ReceiverNameSet = std::set<std::string, NameOrder>;

/// The name under which a route goes to a receiver that holds routes under the names `held`, so
/// that it never holds two routes of one name: `own` cut to `length`, or the first with a suffix,
/// that the receiver holds for no other route and that no other route of the upload has
/// (`given`). `holdsThis` tells whether the receiver's route of a name is this one as an upload
/// left it, which keeps its name.
std::string NameRouteBesideHeld(std::string_view own, size_t length, const ReceiverNameSet& held,
                                const ReceiverNameSet& given,
                                const std::function<bool(std::string_view)>& holdsThis);
/// Whether `held` is a name that MakeUniqueName can give `name` within `length`, in any letter
/// case unless `order` says otherwise: `name` cut, or cut further for a suffix "-1", "-2"... So a
/// receiver's CAMP-1 may be the document's Camp, sent beside a CAMP of the receiver's own.
bool IsUniqueNameOf(std::string_view held, std::string_view name, size_t length,
                    NameOrder order = {});

/// The names under which the waypoints of an upload reach a receiver, or a file of one, that keeps
/// one waypoint of each name. Names go in the characters that the receiver takes (see
/// ToReceiverName) and fit its length; one left with none of its own gets a number, "001",
/// "002"...
///
/// Names that would be one on the receiver are told apart in the order of the document's waypoint
/// list, so an upload of the same document gives each waypoint the same name every time: with names
/// of 8 characters, WATERFALL after WATERFALL becomes WATERF-1, and WATER-10 when WATERF-1 to
/// WATERF-9 are taken as well. A name that the receiver holds for a waypoint elsewhere takes the
/// next free suffix, unless the user lets the document's waypoint replace the receiver's. A
/// waypoint that the receiver holds under its name and at its place, with its details, is there
/// already (IsHeld); with other details, it goes again under that name to take the map's
/// (IsSentAgain).
class CReceiverNames {
public:
    using NameSet = ReceiverNameSet;
    /// What the receiver holds, by name: each waypoint as its reader gave it, with its position in
    /// the program's datum, where it could be read. Its order says how the receiver tells names
    /// apart, and so which of them a waypoint's name meets there.
    using Holdings = std::map<std::string, std::optional<GpsPoint>, NameOrder>;

    /// How a receiver writes the document's names.
    struct Form {
        /// A name's bytes, in the receiver's letter case, as the receiver would have them if it
        /// had no limit of length.
        std::function<std::string(std::string_view)> whole;
        /// That limit.
        size_t length;
        /// The map's waypoint as the receiver would keep it, with each detail to the receiver's
        /// precision (see HoldsSameDetails). Empty: a waypoint held under its name at its place
        /// is held, whatever its details.
        std::function<GpsPoint(const CKestWaypoint&)> kept;
    };
    /// `held` is what the receiver has. With `askToReplace`, a waypoint whose whole name is among
    /// them may replace the receiver's if the user agrees; a name that had to be cut, or that lost
    /// characters that the receiver refuses, never does.
    CReceiverNames(Holdings held, bool askToReplace, Form form);

    /// Asks about those of `waypoints` that would replace one of the receiver's, if it may.
    void Prepare(const WaypointList& waypoints);
    /// The same for every call with one waypoint.
    std::string NameOf(CKestWaypoint& waypoint);
    /// Whether the receiver holds `waypoint` already, under NameOf and at its place, with its
    /// elevation, comment and symbol, each to within the receiver's precision: it need not be
    /// sent again.
    bool IsHeld(CKestWaypoint& waypoint) {
        NameOf(waypoint);
        return m_alreadyHeld.contains(&waypoint);
    }
    /// The receiver's copy of `waypoint`, held under NameOf at its place, where the map's has no
    /// elevation, comment or symbol to give it; else null. A route that goes through it gives the
    /// receiver this copy's details, so that its own are not lost.
    const GpsPoint* CopyToKeep(CKestWaypoint& waypoint);
    /// Whether the receiver holds `waypoint` under NameOf and at its place, but with other
    /// details: it is sent again under that name, so that the receiver's copy takes the map's
    /// values. Such a waypoint takes no new place, and is not among the held.
    bool IsSentAgain(CKestWaypoint& waypoint) {
        NameOf(waypoint);
        return m_sentAgain.contains(&waypoint);
    }
    /// Whether the receiver holds `waypoint` under the name that it had before the map renamed it
    /// (see FindRenamedCopy), which it keeps there.
    bool IsHeldUnderOldName(CKestWaypoint& waypoint) {
        NameOf(waypoint);
        return m_heldUnderOldName.contains(&waypoint);
    }
    /// The name that each waypoint got so far.
    const std::map<CKestWaypoint*, std::string>& Given() const { return m_given; }
    /// Whether the receiver got `waypoint` under a name of its own, not just its name cut or in
    /// other letters.
    bool IsRenamed(CKestWaypoint& waypoint);
    /// Whether a point of one of the receiver's routes, of the name `held`, is `waypoint`: under
    /// NameOf, or in other letters at its place, as a read takes the receiver's SUMMIT on the spot
    /// of the map's Summit for it.
    bool IsRoutePointOf(const std::string& held, CKestWaypoint& waypoint);
    /// How many waypoints the receiver holds.
    size_t HeldCount() const { return m_held.size(); }
    const Holdings& Held() const { return m_held; }
    /// Whether `waypoint` takes a place of its own on the receiver, rather than that of one of its
    /// waypoints, which the user let it replace or which is its copy with other details.
    bool TakesNewPlace(CKestWaypoint& waypoint) { return !m_held.contains(NameOf(waypoint)); }
    /// The waypoints that an upload left out for want of room, and so the routes through them.
    void LeaveOut(const WaypointList& waypoints) {
        m_leftOut.insert(waypoints.begin(), waypoints.end());
    }
    bool IsLeftOut(const CKestWaypoint& waypoint) const { return m_leftOut.contains(&waypoint); }

private:
    /// A waypoint's name as the receiver would have it with every character, as it gets it, and
    /// as uploads gave it before a character left out took its blank along (ToEarlierReceiverName).
    struct Versions {
        std::string whole;
        std::string accepted;
        std::string earlier;
    };

    Versions VersionsOf(const CKestWaypoint& waypoint) const;
    bool ArrivesWhole(const Versions& name) const {
        return name.accepted == name.whole && name.whole.size() <= m_form.length;
    }
    /// The name that the waypoint has among the document's, before the receiver is asked.
    const std::string& DocumentNameOf(const CKestWaypoint& waypoint);
    bool HeldAt(const std::string& name, const CKestWaypoint& waypoint) const;
    /// `name` spelt as the receiver holds it, where it holds it in other letters.
    const std::string& HeldSpellingOf(const std::string& name) const;
    /// Whether the receiver's waypoint under `name`, at the place of `waypoint`, has its details.
    bool HoldsDetailsOf(const std::string& name, const CKestWaypoint& waypoint) const;
    /// The first name with a suffix that no other waypoint has; one under which the receiver holds
    /// `waypoint` already counts as free.
    std::string SuffixedName(const CKestWaypoint& waypoint);
    /// Whether the receiver holds a waypoint under the name that `waypoint` would get, cut or
    /// whole.
    bool MeetsHeldName(const CKestWaypoint& waypoint);
    /// Whether the receiver holds `waypoint` under some name, and which.
    std::optional<std::string> FindHeldCopy(const CKestWaypoint& waypoint);
    /// The same for a name with a suffix that an earlier upload gave it, whichever other waypoints
    /// the document held then: SUMMIT LOOKOUT TOW-1 stays its name when the waypoint that kept
    /// SUMMIT LOOKOUT TOWER from it is gone, and when a waypoint added since sorts before it.
    std::optional<std::string> FindSuffixedCopy(const CKestWaypoint& waypoint) const;
    /// The same for a name that an earlier upload gave it, such as FORD for "Ford & Bridge" cut to
    /// six after the '&' was left out with both its blanks kept.
    std::optional<std::string> FindEarlierCopy(const CKestWaypoint& waypoint) const;
    /// The same for a waypoint with no character that the receiver takes, which went as a number
    /// that the map may have given another waypoint since.
    std::optional<std::string> FindNumberCopy(const CKestWaypoint& waypoint) const;
    /// The same for a waypoint of the receiver's that the map got under another name, for the
    /// map gives its name to a waypoint elsewhere: the receiver's CAMP is the map's 001 at its
    /// place when the map's own CAMP lies elsewhere.
    std::optional<std::string> FindNamesakesCopy(const CKestWaypoint& waypoint) const;
    /// The same for a waypoint that the map renamed since an upload sent it: the receiver holds
    /// it at its place with all of its details, under a name that no waypoint of the map has.
    /// One without details of its own has nothing to tell it from another at that spot.
    std::optional<std::string> FindRenamedCopy(const CKestWaypoint& waypoint) const;
    /// Whether the receiver holds `name` for another of the map's waypoints (FindNumberCopy), which
    /// `waypoint` is not to replace.
    bool IsNumberOfAnother(const std::string& name, const CKestWaypoint& waypoint) const;

    const Form m_form;
    const Holdings m_held;
    const bool m_askToReplace;
    /// Names of the receiver that the user let waypoints of the same whole name replace.
    NameSet m_replaceable;
    std::map<const CKestWaypoint*, std::string> m_documentNames;
    /// In any letter case, as the map tells its names apart, and so do the names given.
    NameSet m_documentNameSet;
    std::map<CKestWaypoint*, std::string> m_given;
    NameSet m_givenNames;
    std::set<const CKestWaypoint*> m_alreadyHeld;
    std::set<const CKestWaypoint*> m_sentAgain;
    std::set<const CKestWaypoint*> m_heldUnderOldName;
    std::set<const CKestWaypoint*> m_leftOut;
    /// Two places no farther apart than this are one to the receiver.
    const uint32_t m_samePlaceFeet;
};

}  // namespace kest
