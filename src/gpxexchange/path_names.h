#pragma once

#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "gpxexchange/text.h"

namespace kest::tracklane {

/// Where a route or track begins: its first point, in degrees, as the file gives it.
struct PathStart {
    double latitude;
    double longitude;
};

/// The names under which the routes, or the tracks, of one import are stored. The handheld keeps
/// one route and one track of each name, letter case counting, so the second of a name in a file
/// gets a suffix "-1", "-2"... that the file has not taken, nor the handheld, unless what the
/// handheld holds under it is an earlier send of this route: so each send of the same file gives
/// the route the same name and the handheld no second copy of it, and the user's own "Loop-1" is
/// never taken for the file's second "Loop". The first of a name keeps it also when the handheld
/// holds one, which is left to the conflict mode of the send. One without a name is numbered past
/// the handheld's names as well, so as to take the place of none from another file.
class PathNames {
public:
    using NameSet = std::set<hlvstring_t, hlvstring_t::less>;

    /// `readHeld` gives the names on the handheld; it is called once, when they are first needed.
    explicit PathNames(std::function<NameSet()> readHeld) : m_readHeld(std::move(readHeld)) {}

    struct Given {
        hlvstring_t name;
        /// Not the file's own.
        bool changed = false;
        /// The handheld holds one of the name already.
        bool held = false;
    };
    /// Whether the handheld's route or track of that name is an earlier send of the one to name.
    using EarlierCopy = std::function<bool(const hlvstring_t& held)>;

    /// For the next route or track, whose file names it `fileName` (empty for none). One without a
    /// name is stored as `fallback`, such as "R03", made unique the same way.
    Given Give(const hlvstring_t& fileName, const hlvstring_t& fallback,
               const EarlierCopy& isEarlierCopy);
    /// For the next import.
    void Clear();

private:
    bool IsHeld(const hlvstring_t& name);

    std::function<NameSet()> m_readHeld;
    std::optional<NameSet> m_held;
    NameSet m_given;
};

}  // namespace kest::tracklane
