#include "gps/plan/receiver_names.h"

#include <QStringList>
#include <array>
#include <ranges>

#include "document/kest_doc.h"
#include "document/objects/kest_gps_route.h"
#include "document/objects/kest_waypoint.h"
#include "geo/distance.h"
#include "gps/link/receiver_make.h"
#include "platform/base/number_text.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

/// The names that the replace question lists; a few tell what its one answer is about.
constexpr std::ptrdiff_t kNamesShown = 8;

/// `name` with the suffix of `number` in place of its end, within `length`.
std::string WithSuffix(std::string_view name, size_t length, int number) {
    const std::string suffix = NameSuffix(number);
    const size_t room = std::max(length, suffix.size()) - suffix.size();
    return std::string(name.substr(0, room)) + suffix;
}

/// Whether the map's waypoint, as the receiver keeps it, has no elevation, comment or symbol of its
/// own, as a route point of a file has: it has nothing to give the receiver's copy, which keeps
/// its own.
bool HasNothingToGive(const GpsPoint& kept) {
    return kept.elevationFeet == kNoElevation && kept.comment.isEmpty() && kept.symbol.isEmpty();
}

}  // namespace

std::string MakeNumberName(const std::function<bool(std::string_view)>& isTaken) {
    std::string name;
    for (int number = 1; number <= kHighestNameSuffix; ++number) {
        name = StringPrintf("%03d", number);
        if (!isTaken(name)) break;
    }
    return name;
}

bool IsNumberName(std::string_view name) {
    name = Trim(name);
    return !name.empty() && std::ranges::all_of(name, IsAsciiDigit);
}

std::string MakeUniqueName(std::string_view name, size_t length,
                           const std::function<bool(std::string_view)>& isTaken) {
    std::string unique = CutReceiverName(name, length);
    if (!isTaken(unique) && !isTaken(name)) return unique;
    return WithSuffix(name, length, FirstFreeNameSuffix([&](int number) {
                          return isTaken(WithSuffix(name, length, number));
                      }));
}

std::string NameRouteBesideHeld(std::string_view own, size_t length, const ReceiverNameSet& held,
                                const ReceiverNameSet& given,
                                const std::function<bool(std::string_view)>& holdsThis) {
    return MakeUniqueName(own, length, [&](std::string_view name) {
        const std::string each(Trim(name));
        return given.contains(each) || (held.contains(each) && !holdsThis(each));
    });
}

bool IsUniqueNameOf(std::string_view held, std::string_view name, size_t length, NameOrder order) {
    held = Trim(held);
    if (order.Same(held, Trim(name.substr(0, length)))) return true;
    const size_t dash = held.rfind('-');
    if (dash == std::string_view::npos) return false;
    const std::optional<int> number = ParseInt<int>(held.substr(dash + 1));
    return number && *number >= 1 && *number <= kHighestNameSuffix &&
           order.Same(held, WithSuffix(name, length, *number));
}

CReceiverNames::CReceiverNames(Holdings held, bool askToReplace, Form form)
    : m_form(std::move(form)),
      m_held(std::move(held)),
      m_askToReplace(askToReplace),
      m_replaceable(m_held.key_comp()),
      m_samePlaceFeet(GetReceiverTraits().samePlaceFeet) {}

CReceiverNames::Versions CReceiverNames::VersionsOf(const CKestWaypoint& waypoint) const {
    return {m_form.whole(ToReceiverText(waypoint.GetName())),
            m_form.whole(ToReceiverName(waypoint.GetName())),
            m_form.whole(ToEarlierReceiverName(waypoint.GetName()))};
}

const std::string& CReceiverNames::DocumentNameOf(const CKestWaypoint& waypoint) {
    const auto isTaken = [this](std::string_view name) {
        return m_documentNameSet.contains(std::string(Trim(name)));
    };
    const auto name = [&](const CKestWaypoint& each) -> const std::string& {
        const auto [entry, isNew] = m_documentNames.try_emplace(&each);
        if (!isNew) return entry->second;
        const std::string accepted = VersionsOf(each).accepted;
        // A name of blanks, or of characters that the receiver refuses, is no name; and one
        // blank name for them all would have each replace the one before.
        entry->second = accepted.empty() ? MakeNumberName(isTaken)
                                         : MakeUniqueName(accepted, m_form.length, isTaken);
        m_documentNameSet.emplace(Trim(entry->second));
        return entry->second;
    };
    if (m_documentNames.empty()) {
        // A name that arrives whole keeps it before one that had to be cut to it.
        const CWaypointList& all = GetActiveDocument()->m_rootGroup.m_lstWaypoints;
        for (const CKestWaypoint* each : all) {
            if (ArrivesWhole(VersionsOf(*each))) name(*each);
        }
        for (const CKestWaypoint* each : all) name(*each);
    }
    return name(waypoint);
}

bool CReceiverNames::HeldAt(const std::string& name, const CKestWaypoint& waypoint) const {
    const auto held = m_held.find(name);
    return held != m_held.end() && held->second &&
           GetDistanceFeet(held->second->position, waypoint.GetPosition()) <= m_samePlaceFeet;
}

const std::string& CReceiverNames::HeldSpellingOf(const std::string& name) const {
    const auto held = m_held.find(name);
    return held != m_held.end() ? held->first : name;
}

bool CReceiverNames::HoldsDetailsOf(const std::string& name, const CKestWaypoint& waypoint) const {
    const auto held = m_held.find(name);
    if (!m_form.kept) return true;
    if (held == m_held.end() || !held->second) return false;
    const GpsPoint kept = m_form.kept(waypoint);
    return HasNothingToGive(kept) || HoldsSameDetails(*held->second, kept);
}

const GpsPoint* CReceiverNames::CopyToKeep(CKestWaypoint& waypoint) {
    const std::string name = NameOf(waypoint);
    const auto held = m_held.find(name);
    if (!m_form.kept || held == m_held.end() || !held->second || !HeldAt(name, waypoint)) {
        return nullptr;
    }
    return HasNothingToGive(m_form.kept(waypoint)) ? &*held->second : nullptr;
}

std::string CReceiverNames::SuffixedName(const CKestWaypoint& waypoint) {
    const std::string accepted = VersionsOf(waypoint).accepted;
    std::string name = DocumentNameOf(waypoint);
    for (int number = 1; number <= kHighestNameSuffix; ++number) {
        name = WithSuffix(accepted.empty() ? name : accepted, m_form.length, number);
        if (m_documentNameSet.contains(name) || m_givenNames.contains(name)) continue;
        if (!m_held.contains(name) || HeldAt(name, waypoint)) break;
    }
    return name;
}

bool CReceiverNames::MeetsHeldName(const CKestWaypoint& waypoint) {
    return m_held.contains(DocumentNameOf(waypoint)) ||
           m_held.contains(VersionsOf(waypoint).accepted);
}

std::optional<std::string> CReceiverNames::FindHeldCopy(const CKestWaypoint& waypoint) {
    const std::string& own = DocumentNameOf(waypoint);
    if (HeldAt(own, waypoint)) return own;
    if (const std::string accepted = VersionsOf(waypoint).accepted; HeldAt(accepted, waypoint))
        return accepted;
    if (std::optional<std::string> earlier = FindEarlierCopy(waypoint)) return earlier;
    if (std::optional<std::string> suffixed = FindSuffixedCopy(waypoint)) return suffixed;
    if (std::optional<std::string> number = FindNumberCopy(waypoint)) return number;
    if (std::optional<std::string> namesakes = FindNamesakesCopy(waypoint)) return namesakes;
    if (std::optional<std::string> renamed = FindRenamedCopy(waypoint)) {
        m_heldUnderOldName.insert(&waypoint);
        return renamed;
    }
    if (!MeetsHeldName(waypoint)) return std::nullopt;
    // Sent before under a name of its own, for the receiver kept another waypoint under this one.
    std::string suffixed = SuffixedName(waypoint);
    if (HeldAt(suffixed, waypoint)) return suffixed;
    return std::nullopt;
}

std::optional<std::string> CReceiverNames::FindSuffixedCopy(const CKestWaypoint& waypoint) const {
    const std::string accepted = VersionsOf(waypoint).accepted;
    if (accepted.empty()) return std::nullopt;
    for (const auto& [held, place] : m_held) {
        // Another waypoint of this upload is there under it already.
        if (m_givenNames.contains(held)) continue;
        if (HeldAt(held, waypoint) &&
            IsUniqueNameOf(held, accepted, m_form.length, m_held.key_comp()))
            return held;
    }
    return std::nullopt;
}

std::optional<std::string> CReceiverNames::FindEarlierCopy(const CKestWaypoint& waypoint) const {
    const Versions name = VersionsOf(waypoint);
    if (name.earlier == name.accepted) return std::nullopt;
    for (const auto& [held, place] : m_held) {
        // One that another waypoint of the document goes under is not this one's.
        if (m_documentNameSet.contains(held) || m_givenNames.contains(held)) continue;
        if (HeldAt(held, waypoint) &&
            IsUniqueNameOf(held, name.earlier, m_form.length, m_held.key_comp()))
            return held;
    }
    return std::nullopt;
}

std::optional<std::string> CReceiverNames::FindNumberCopy(const CKestWaypoint& waypoint) const {
    // Or one that went as a number before its letters had plain forms, as Đ went.
    const Versions name = VersionsOf(waypoint);
    if (!name.accepted.empty() && !name.earlier.empty()) return std::nullopt;
    for (const auto& [held, place] : m_held) {
        if (!IsNumberName(held) || m_givenNames.contains(held) || !HeldAt(held, waypoint)) continue;
        // A waypoint of the map of that very name, at that place, is the one there.
        const CKestWaypoint* namesake = GetActiveDocument()->FindWaypoint(FromCp1252(held));
        if (namesake && HeldAt(held, *namesake)) continue;
        return held;
    }
    return std::nullopt;
}

std::optional<std::string> CReceiverNames::FindNamesakesCopy(const CKestWaypoint& waypoint) const {
    for (const auto& [held, place] : m_held) {
        // One that the map's namesake replaces is gone from the receiver. A name given in other
        // letters is another waypoint there where the receiver tells the two apart: the map's
        // Camp goes beside the receiver's CAMP.
        const bool given = std::ranges::any_of(m_given, [&](const auto& entry) {
            return m_held.key_comp().Same(Trim(entry.second), held);
        });
        if (given || m_replaceable.contains(held) || !HeldAt(held, waypoint)) continue;
        // Only a name that the map gives a waypoint elsewhere kept the receiver's from the map
        // under its own name; without one, the two are different waypoints on one spot. The
        // receiver may hold that name whole where the settings would cut the map's. The map tells
        // its names apart in any letter case, so its Camp kept the receiver's CAMP out as well,
        // whether or not the receiver tells the two apart.
        const bool namesakeElsewhere = std::ranges::any_of(m_documentNames, [&](const auto& entry) {
            const auto isHeldName = [&](std::string_view name) {
                return NameOrder{}.Same(Trim(name), held);
            };
            return entry.first != &waypoint &&
                   (isHeldName(entry.second) || isHeldName(VersionsOf(*entry.first).accepted)) &&
                   !HeldAt(held, *entry.first);
        });
        if (namesakeElsewhere) return held;
    }
    return std::nullopt;
}

std::optional<std::string> CReceiverNames::FindRenamedCopy(const CKestWaypoint& waypoint) const {
    if (!m_form.kept) return std::nullopt;
    const GpsPoint kept = m_form.kept(waypoint);
    if (HasNothingToGive(kept)) return std::nullopt;
    for (const auto& [held, place] : m_held) {
        // A name that a waypoint of the map has, or that this upload gave, is that one's.
        if (m_documentNameSet.contains(held) || m_givenNames.contains(held)) continue;
        if (HeldAt(held, waypoint) && HoldsSameDetails(*place, kept)) return held;
    }
    return std::nullopt;
}

bool CReceiverNames::IsNumberOfAnother(const std::string& name,
                                       const CKestWaypoint& waypoint) const {
    if (!IsNumberName(name)) return false;
    return std::ranges::any_of(GetActiveDocument()->m_rootGroup.m_lstWaypoints,
                               [&](const CKestWaypoint* each) {
                                   return each != &waypoint && FindNumberCopy(*each) == name;
                               });
}

void CReceiverNames::Prepare(const WaypointList& waypoints) {
    if (!m_askToReplace) return;
    NameSet replaceable(m_held.key_comp());
    for (CKestWaypoint* waypoint : waypoints) {
        if (m_given.contains(waypoint) || !ArrivesWhole(VersionsOf(*waypoint))) continue;
        // The map may have told it from another of its waypoints by a suffix: then the receiver's
        // waypoint of the name without one is not what it would replace.
        const std::string& own = DocumentNameOf(*waypoint);
        if (m_held.contains(own) && !m_replaceable.contains(own) && !FindHeldCopy(*waypoint) &&
            !IsNumberOfAnother(own, *waypoint)) {
            replaceable.insert(own);
        }
    }
    if (replaceable.empty()) return;

    QStringList names;
    // As the receiver spells them, which may be in other letters than the map's.
    for (const std::string& name : replaceable | std::views::take(kNamesShown)) {
        names << FromCp1252(HeldSpellingOf(name));
    }
    if (std::ssize(replaceable) > kNamesShown) {
        names << QString("%1 more").arg(std::ssize(replaceable) - kNamesShown);
    }
    const auto number = [one = replaceable.size() == 1](const char* single, const char* plural) {
        return QString(one ? single : plural);
    };
    const QString question =
        QString(
            "Your GPS receiver already holds %1 %2.\n\nDo you want the map's %3 of the same "
            "%4 to replace %5? If not, the map's %3 %6 sent under %8 of %7 own.")
            .arg(number("a waypoint named", "waypoints named"), names.join(", "),
                 number("waypoint", "waypoints"), number("name", "names"), number("it", "them"),
                 number("is", "are"), number("its", "their"), number("a name", "names"));
    // Enter keeps what the receiver has.
    if (Ask({question, kWarningCaption, Buttons::YesNo, Icon::Question, Answer::No}) ==
        Answer::Yes) {
        m_replaceable.merge(replaceable);
    }
}

std::string CReceiverNames::NameOf(CKestWaypoint& waypoint) {
    const auto [entry, isNew] = m_given.try_emplace(&waypoint);
    if (!isNew) return entry->second;
    const std::string& own = DocumentNameOf(waypoint);
    if (const std::optional<std::string> copy = FindHeldCopy(waypoint)) {
        // Under whichever name the copy was found, it is this waypoint's, so it keeps that name,
        // spelt as the receiver holds it: one that tells letter case apart would otherwise keep
        // its copy and take this waypoint beside it.
        entry->second = HeldSpellingOf(*copy);
        (HoldsDetailsOf(*copy, waypoint) ? m_alreadyHeld : m_sentAgain).insert(&waypoint);
    } else if (m_replaceable.contains(own)) {
        // So too the one that the user let replace the receiver's of that name.
        entry->second = HeldSpellingOf(own);
    } else if (!MeetsHeldName(waypoint)) {
        entry->second = own;
    } else {
        entry->second = SuffixedName(waypoint);
    }
    m_givenNames.emplace(Trim(entry->second));
    return entry->second;
}

bool CReceiverNames::IsRoutePointOf(const std::string& held, CKestWaypoint& waypoint) {
    const std::string name = NameOf(waypoint);
    return held == name || (EqualsNoCase(held, name) && HeldAt(held, waypoint));
}

bool CReceiverNames::IsRenamed(CKestWaypoint& waypoint) {
    const Versions name = VersionsOf(waypoint);
    const std::string given = NameOf(waypoint);
    // A receiver may hold a waypoint under its whole name, longer than the model lets us send, or
    // under the name that an earlier upload gave it.
    return std::ranges::none_of(
        std::array{name.accepted, name.earlier}, [&](std::string_view each) {
            return given == Trim(each) || given == CutReceiverName(each, m_form.length);
        });
}

}  // namespace kest
