/*
 * Picks the name under which each waypoint goes to a receiver that keeps one waypoint per name.
 * Prepare comes first: it asks about names that the receiver already holds and moves those that
 * may be replaced from m_taken to m_replaceable. NameOf then settles one name per waypoint and
 * remembers it in m_given by the waypoint's address, so the waypoints have to stay in place for
 * the life of the object. Both sets count as taken and compare without regard to letter case.
 */
#include "gps/halvoren/receiver_names.h"

#include <QStringList>
#include <ranges>

#include "document/objects/kest_waypoint.h"
#include "gps/halvoren/halvoren_sentences.h"
#include "platform/base/number_text.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// Bounds the search for a free name, which otherwise would not end if `isTaken` kept saying yes;
// the last name tried is then the result.
constexpr int kHighestSuffix = 999'999;
/// A message box has no scroll bar.
constexpr std::ptrdiff_t kNamesShown = 8;

/// "001", "002"... as the document numbers waypoints without a name.
std::string MakeNumberName(const std::function<bool(std::string_view)>& isTaken) {
    std::string name;
    for (int number = 1; number <= kHighestSuffix; ++number) {
        // Pads to three digits but does not cut: 7 gives "007" and 1000 gives "1000".
        name = StringPrintf("%03d", number);
        if (!isTaken(name)) break;
    }
    return name;
}

}  // namespace

std::string MakeUniqueName(std::string_view name, size_t length,
                           const std::function<bool(std::string_view)>& isTaken) {
    std::string unique(name.substr(0, length));
    // The uncut name is tested too. With a length of 8, WATERFALL gets a suffix if WATERFALL is
    // taken, even though WATERFAL is free.
    if (!isTaken(unique) && !isTaken(name)) return unique;
    for (int number = 1; number <= kHighestSuffix; ++number) {
        const std::string suffix = StringPrintf("-%d", number);
        // The max keeps the unsigned subtraction from wrapping when the suffix is longer than
        // `length`. With a length of 8, "-1" leaves room for 6 characters; a shorter name such as
        // CAMP stays whole and becomes CAMP-1.
        const size_t room = std::max(length, suffix.size()) - suffix.size();
        unique = std::string(name.substr(0, room)) + suffix;
        if (!isTaken(unique)) break;
    }
    return unique;
}

std::string MakeUniqueName(std::string_view name,
                           const std::function<bool(std::string_view)>& isTaken) {
    return MakeUniqueName(name, MaxSentenceNameSize(), isTaken);
}

CReceiverNames::Form CReceiverNames::SentenceForm() {
    return {[](std::string_view name) {
                return std::string(Trim(ToSentenceField(name, std::string::npos)));
            },
            MaxSentenceNameSize(), false};
}

CReceiverNames::Versions CReceiverNames::VersionsOf(const CKestWaypoint& waypoint) const {
    // Both pass through the same form and differ just in the conversion before it, so ArrivesWhole
    // can tell from a comparison whether the name lost characters.
    return {m_form.whole(ToReceiverText(waypoint.GetName())),
            m_form.whole(ToReceiverName(waypoint.GetName()))};
}

CReceiverNames::CReceiverNames(NameSet held, bool askToReplace, Form form)
    : m_form(std::move(form)), m_taken(std::move(held)), m_askToReplace(askToReplace) {}

bool CReceiverNames::IsTaken(std::string_view name) const {
    // Names are stored trimmed, so blanks at the ends must not make a name look free.
    const std::string trimmed(Trim(name));
    return m_taken.contains(trimmed) || m_replaceable.contains(trimmed);
}

void CReceiverNames::Prepare(const WaypointList& waypoints) {
    if (!m_askToReplace) return;
    NameSet replaceable;
    for (CKestWaypoint* waypoint : waypoints) {
        const Versions name = VersionsOf(*waypoint);
        // A waypoint that already has its name is passed over. Otherwise the name that NameOf took
        // for it would look like one of the receiver's and raise the question again.
        if (!m_given.contains(waypoint) && ArrivesWhole(name) && IsTaken(name.whole))
            replaceable.insert(name.whole);
    }
    if (replaceable.empty()) return;

    QStringList names;
    for (const std::string& name : replaceable | std::views::take(kNamesShown)) {
        names << FromCp1252(name);
    }
    // Ten names show as eight and "2 more".
    if (std::ssize(replaceable) > kNamesShown) {
        names << QString("%1 more").arg(std::ssize(replaceable) - kNamesShown);
    }
    const auto number = [one = replaceable.size() == 1](const char* single, const char* plural) {
        return QString(one ? single : plural);
    };
    // The strings go into a single call of arg, which fills the places in one pass, so a "%1"
    // inside a waypoint's name is not taken for a place to fill.
    const QString question =
        QString(
            "Your GPS receiver already holds %1 %2.\n\nDo you want the map's %3 of the same "
            "%4 to replace %5? If not, the map's %3 %6 sent under %4 of %7 own.")
            .arg(number("a waypoint named", "waypoints named"), names.join(", "),
                 number("waypoint", "waypoints"), number("name", "names"), number("it", "them"),
                 number("is", "are"), number("its", "their"));
    // Enter keeps what the receiver has.
    if (Ask({question, kWarningCaption, Buttons::YesNo, Icon::Question, Answer::No}) !=
        Answer::Yes) {
        return;
    }
    // Must run before the merge, which moves the names out of `replaceable` and would leave this
    // loop nothing to erase.
    for (const std::string& name : replaceable) m_taken.erase(name);
    m_replaceable.merge(replaceable);
}

std::string CReceiverNames::NameOf(CKestWaypoint& waypoint) {
    // The entry starts empty and is filled once; later calls return what is there, even if the
    // waypoint has been renamed since.
    const auto [entry, isNew] = m_given.try_emplace(&waypoint);
    if (isNew) {
        const Versions name = VersionsOf(waypoint);
        const std::string& accepted = name.accepted;
        const auto isTaken = [this](std::string_view each) { return IsTaken(each); };
        // Erasing uses up the permission. The first waypoint of that name replaces the receiver's;
        // the name then goes into m_taken, so a second waypoint of the same name gets a suffix.
        if (ArrivesWhole(name) && m_replaceable.erase(name.whole) > 0) {
            entry->second = name.whole;
        } else if (accepted.empty()) {
            // A name of blanks, or of characters that the receiver refuses, is no name; and one
            // blank name for them all would have each replace the one before.
            entry->second = MakeNumberName(isTaken);
        } else {
            entry->second = MakeUniqueName(accepted, m_form.length, isTaken);
        }
        m_taken.emplace(Trim(entry->second));
        // True if the name needed no suffix. With a length of 8, WATERFALL was settled as
        // WATERFAL; the full name is sent instead, and both are noted as taken, as the receiver
        // may keep either.
        if (m_form.sendsWhole && entry->second == accepted.substr(0, m_form.length)) {
            entry->second = accepted;
            m_taken.insert(accepted);
        }
    }
    return entry->second;
}

}  // namespace kest
