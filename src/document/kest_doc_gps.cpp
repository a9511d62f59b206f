// The rules for waypoints and GPS routes.

#include <QSet>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/document_dialogs.h"
#include "document/kest_doc.h"
#include "geo/distance.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

/// Waypoints of one name that lie this close are the same place.
constexpr uint32_t kSamePlaceFeet = 100;
// AddWaypoint stores a higher elevation as kNoElevation; exactly 50000 feet is still kept.
constexpr int kHighestElevationFeet = 50000;

// Read again at each use, because a dialog can change the receiver's setup while a name is being
// checked.
const GpsSettingsPrefs& Receiver() { return Prefs().GPSSettings; }

bool HasDigit(QStringView text) {
    return std::ranges::any_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// An empty name passes both tests, so callers that need a name must check for that themselves.
bool IsFitWaypointName(const QString& name, int length) {
    return name.size() <= length && CKestDoc::IsValidGpsName(name);
}

/// Why a route cannot have the name; null when it can.
const char* FaultOfRouteName(const QString& name, bool taken) {
    // The clash comes first, so a name that is both taken and too long is reported as taken.
    if (taken) return "Another route with that name already exists. Please choose a new name.";
    // Route names may contain spaces even if the receiver's own set lacks them.
    if (!CKestDoc::IsValidGpsName(name, " ")) {
        return "Some of the characters in this name are not allowed by your GPS receiver. Please "
               "choose a new name.";
    }
    if (name.size() > Receiver().MaxRouteChars) {
        return "This name is too long. Please choose a shorter name.";
    }
    return nullptr;
}

void ShowGpsListOnce() {
    CFrameHost& frame = GetFrameHost();
    // The flag is cleared before the window is shown, so a nested call made while it opens finds
    // nothing left to do.
    if (std::exchange(frame.m_bGpsListPending, false)) frame.ShowGpsListView();
}

// Tries up to three namesakes: the first, the next one other than that, and the last. A distance
// of exactly 100 feet counts as the same place.
CKestWaypoint* FindSamePlace(const CWaypointList& waypoints, const QString& name,
                             CGeoPoint position) {
    CKestWaypoint* first = waypoints.FindFirst(name);
    if (!first) return nullptr;
    for (CKestWaypoint* each :
         {first, waypoints.FindFirst(name, first), waypoints.FindLast(name)}) {
        // With a single namesake the second lookup gives null and the third gives the first again,
        // hence the null test.
        if (each && GetDistanceFeet(each->GetPosition(), position) <= kSamePlaceFeet) return each;
    }
    return nullptr;
}

/// Joins pairs of waypoints, and puts off what takes a pass over the whole document.
class CWaypointJoiner {
public:
    explicit CWaypointJoiner(CKestGroup& group) : m_group(group) {}

    bool IsDropped(CKestWaypoint* waypoint) const { return m_keptFor.contains(waypoint); }

    /// Keeps the one with the later time, which takes what only the other has.
    void Join(CKestWaypoint* first, CKestWaypoint* last) {
        // The comparison is strict, so on equal times `last` is kept. With times 500 and 300, the
        // first is kept and the last is dropped.
        const auto [kept, dropped] =
            first->m_tTime > last->m_tTime ? std::pair(first, last) : std::pair(last, first);
        if (!kept->HasElevation() && dropped->HasElevation()) {
            kept->m_nElevation = dropped->m_nElevation;
        }
        if (kept->m_strComment.isEmpty()) kept->m_strComment = dropped->m_strComment;
        // The object itself lives on until Finish, since routes and m_keptFor still point to it.
        // The walk in EnsureUniqueWaypointNames relies on a retired waypoint no longer being found
        // by name, or it would meet the same pair again.
        m_group.m_lstWaypoints.Retire(*dropped);
        m_keptFor[dropped] = kept;
    }

    /// Moves the routes over to the waypoints kept, and deletes the others.
    void Finish() {
        if (m_keptFor.empty()) return;
        for (CKestGpsRoute* route : m_group.m_lstGpsRoutes) {
            // A waypoint that was kept once may have been dropped by a later join, so the chain is
            // followed to its end: with A joined into B and B into C, a route through A gets C.
            route->ReplaceWaypoints([this](CKestWaypoint* waypoint) {
                while (IsDropped(waypoint)) waypoint = m_keptFor[waypoint];
                return waypoint;
            });
        }
        // Comes after the routes have moved over, or they would point to deleted waypoints.
        m_group.m_lstWaypoints.DeleteIf([this](auto* waypoint) { return IsDropped(waypoint); });
        // The joiner is used again after this, and a new waypoint could get the address of a
        // deleted one and wrongly count as dropped.
        m_keptFor.clear();
    }

private:
    CKestGroup& m_group;
    // Maps each dropped waypoint to the one kept in its place, which may itself be a key here.
    std::unordered_map<CKestWaypoint*, CKestWaypoint*> m_keptFor;
};

bool AskToNumberTheRest(const QString& number) {
    return AskYesNo("KEST! requires all waypoints to have unique names and will name this one '" +
                        number +
                        "'. Do you want KEST! to automatically assign unique numbers? Choose 'No' "
                        "to continue reviewing conflicts one by one.",
                    kWarningCaption, Icon::Warning);
}

}  // namespace

// Returns either a new waypoint or the known one at the same place, so the caller cannot assume
// that the result is new. With forceNew the search is skipped and a namesake may arise.
CKestWaypoint* CKestDoc::AddWaypoint(const QString& name, CGeoPoint position, int elevationFeet,
                                     int64_t time, const QString& message, bool forceNew) {
    if (elevationFeet > kHighestElevationFeet) elevationFeet = kNoElevation;
    ShowGpsListOnce();
    CWaypointList& waypoints = m_rootGroup.m_lstWaypoints;
    CKestWaypoint* known = forceNew ? nullptr : FindSamePlace(waypoints, name, position);
    if (!known) {
        return waypoints.Add(
            std::make_unique<CKestWaypoint>(name, position, elevationFeet, time, message));
    }
    // A report of the same age or older leaves the known waypoint untouched. A later one moves it,
    // but an unknown elevation or an empty message does not erase what is there.
    if (time > known->m_tTime) {
        known->SetPosition(position);
        known->RecalcBounds();
        known->m_tTime = time;
        if (elevationFeet != kNoElevation) {
            // The field holds centimetres while this method takes feet, so the value has to be
            // converted here.
            known->m_nElevation = CKestWaypoint::FeetToCentimetres(elevationFeet);
        }
        if (!message.isEmpty()) known->m_strComment = message;
    }
    return known;
}

void CKestDoc::DeleteWaypoint(CKestWaypoint* waypoint, bool notify) {
    const size_t deleted =
        m_rootGroup.DeleteWaypoints([&](auto* each) { return each == waypoint; });
    // Callers that delete several waypoints pass false for notify and announce the change once at
    // the end.
    if (deleted > 0 && notify) OnObjectsChanged(nullptr, false);
}

// Puts a new object with the same contents in the place of the old one, which ReplaceWaypoint then
// deletes. The caller must go on with the returned pointer.
CKestWaypoint* CKestDoc::RecreateWaypoint(CKestWaypoint* waypoint) {
    CKestWaypoint* fresh = AddWaypoint(waypoint->GetName(), waypoint->GetPosition(), kNoElevation,
                                       waypoint->m_tTime, waypoint->m_strComment, true);
    // Copied directly in the stored unit; passing it through AddWaypoint would mean a detour by
    // way of feet and could round it.
    fresh->m_nElevation = waypoint->m_nElevation;
    fresh->m_pSymbolStyle = waypoint->m_pSymbolStyle;
    fresh->m_bOnScreen = waypoint->m_bOnScreen;
    fresh->RecalcBounds();
    ReplaceWaypoint(waypoint, fresh);
    return fresh;
}

// The order matters: routes let go of the old waypoint first, the announcement still needs both
// objects, and the deletion comes last. With a null replacement nothing is announced.
void CKestDoc::ReplaceWaypoint(CKestWaypoint* old, CKestWaypoint* replacement) {
    for (CKestGpsRoute* route : m_rootGroup.m_lstGpsRoutes)
        route->ReplaceWaypoint(old, replacement);
    if (replacement) AnnounceWaypointReplaced(*old, *replacement);
    m_rootGroup.m_lstWaypoints.Delete(old);
}

CKestWaypoint* CKestDoc::FindOtherWaypoint(const QString& name,
                                           const CKestWaypoint* exclude) const {
    return m_rootGroup.m_lstWaypoints.FindFirst(name, exclude);
}

// Finds the last of several namesakes, whereas FindOtherWaypoint finds the first.
// EnsureUniqueWaypointNames needs this one to work from the back.
CKestWaypoint* CKestDoc::FindWaypoint(const QString& name) const {
    return m_rootGroup.m_lstWaypoints.FindLast(name);
}

// The letters a to z pass whatever the receiver's set says, and an empty name is valid. Other
// characters must be in that set or in `extra`.
bool CKestDoc::IsValidGpsName(const QString& name, const QString& extra) {
    return std::ranges::all_of(name, [&](QChar c) {
        return (c >= u'a' && c <= u'z') || Receiver().AcceptedChars.contains(c) ||
               extra.contains(c);
    });
}

QString CKestDoc::MakeUniqueWaypointName() const {
    return m_rootGroup.m_lstWaypoints.MakeUniqueName();
}

// Asks until the name meets the rule, and returns an empty string if the user cancels. With
// NameRule::Unique neither length nor characters are checked, just clashes with waypoints other
// than `waypoint`.
QString CKestDoc::ValidateWaypointName(QString name, QString suggestion, CKestWaypoint* waypoint,
                                       NameRule rule,
                                       const std::function<GpsNameLimits()>& limits) {
    // A suggestion with a digit may be a number used up by now, so a fresh one is made; one
    // without digits stays.
    if (HasDigit(suggestion)) suggestion = MakeUniqueWaypointName();
    for (;;) {
        // The dialog may have changed the GPS setup.
        const GpsNameLimits now =
            limits ? limits()
                   : GpsNameLimits{Receiver().AcceptedChars, Receiver().MaxWaypointChars};
        if (rule == NameRule::FitAndUnique && !IsFitWaypointName(name, now.maxChars)) {
            GpsNameForm form{name, now.acceptedChars, now.maxChars, suggestion, false, limits};
            if (!GetDocumentDialogs().CorrectWaypointName(form)) return {};
            // The corrected name goes round the loop again, as it may still not fit or may clash
            // with another waypoint.
            name = form.name;
        } else if (CKestWaypoint* other = FindOtherWaypoint(name, waypoint)) {
            WaypointClashForm form{name, suggestion, waypoint, other};
            if (!GetDocumentDialogs().ResolveWaypointClash(form)) return {};
            if (form.replaceOther) {
                // Deletes the other waypoint and hands its place in the routes to this one, which
                // frees the name.
                ReplaceWaypoint(other, waypoint);
                OnObjectsChanged(nullptr, false);
                return name;
            }
            name = form.name;
        } else {
            return name;
        }
        // The suggestion is accepted as soon as it is free, without another check of its length
        // and characters.
        if (name == suggestion && !FindOtherWaypoint(name, waypoint)) return name;
    }
}

// Joins namesakes that lie close together and renames the others, working back from the last of
// each name so that the first keeps its name. A cancelled question leads to deletion if
// dropOnCancel agrees, otherwise to an automatic number.
void CKestDoc::EnsureUniqueWaypointNames(
    const std::function<bool(const CKestWaypoint&)>& dropOnCancel) {
    const CWaypointList& waypoints = m_rootGroup.m_lstWaypoints;
    CWaypointJoiner joiner(m_rootGroup);
    // Names come here from files and receivers, and stay as they came when they are unique, even
    // if longer than the receiver takes or in letters that it refuses: an upload puts them into
    // what the receiver takes and makes those names unique, whereas asking here would have the
    // user correct every such name of a file, or number them all and lose them.
    bool ask = true;
    bool changed = false;
    // The list shows a waypoint of a name that an earlier one has once the user has answered.
    for (const CKestWaypoint* waypoint : waypoints) {
        if (waypoints.FindFirst(waypoint->GetName()) != waypoint) m_awaitingNames.insert(waypoint);
    }
    if (!m_awaitingNames.empty()) RefreshGpsList();
    const auto show = [this](const CKestWaypoint* waypoint) {
        if (m_awaitingNames.erase(waypoint) > 0) RefreshGpsList();
    };
    // The index moves on once a waypoint is the last of its name. With distant namesakes at 0, 4
    // and 7 and automatic numbering, 7 is renamed, then 4, and then 0 is left as it is.
    for (size_t i = 0; i < waypoints.size();) {
        CKestWaypoint* waypoint = waypoints[i];
        CKestWaypoint* last = FindWaypoint(waypoint->GetName());
        if (joiner.IsDropped(waypoint) || last == waypoint) {
            ++i;
            continue;
        }
        changed = true;
        if (last != waypoint &&
            GetDistanceFeet(waypoint->GetPosition(), last->GetPosition()) < kSamePlaceFeet) {
            joiner.Join(waypoint, last);
            // The index stays, so the next pass sees either that this waypoint was dropped or the
            // next namesake.
            continue;
        }

        QString name = MakeUniqueWaypointName();
        if (ask) {
            // The dialogs show the document and may delete any waypoint, so the walk starts again.
            joiner.Finish();
            i = 0;
            const QString chosen =
                ValidateWaypointName(last->GetName(), name, last, NameRule::Unique);
            if (!chosen.isEmpty()) {
                name = chosen;
            } else if (dropOnCancel && dropOnCancel(*last)) {
                // Taken out of the set first, so that the set does not keep a pointer to a deleted
                // waypoint.
                m_awaitingNames.erase(last);
                DeleteWaypoint(last, false);
                continue;
            } else {
                // Either answer gives this waypoint the generated name; Yes also ends the
                // questions for the rest.
                ask = !AskToNumberTheRest(name);
            }
        }
        last->SetName(name);
        if (ask) show(last);
    }
    m_awaitingNames.clear();
    joiner.Finish();

    // Has to follow Finish, because joining waypoints can make two routes alike that differed
    // before.
    const bool routesRemoved = RemoveRepeatedGpsRoutes();
    if (!changed && !routesRemoved) return;
    OnObjectsChanged(nullptr, routesRemoved);
    RepaintMapView();
}

// Groups the routes by display name, so that each is compared just with its namesakes. The one
// visited first stays.
bool CKestDoc::RemoveRepeatedGpsRoutes() {
    CFrameHost& frame = GetFrameHost();
    std::unordered_map<QString, std::vector<CKestGpsRoute*>> keptByName;
    const auto isRepeat = [&](CKestGpsRoute* route) {
        auto& namesakes = keptByName[route->GetDisplayName()];
        for (CKestGpsRoute* earlier : namesakes) {
            if (!IsSameGpsRoute(*earlier, *route)) continue;
            // The active route must not be one about to be deleted, so its earlier twin takes
            // over.
            if (frame.GetActiveGpsRoute() == route) frame.SetActiveGpsRoute(earlier);
            return true;
        }
        namesakes.push_back(route);
        return false;
    };
    return m_rootGroup.m_lstGpsRoutes.DeleteIf(isRepeat) > 0;
}

bool CKestDoc::IsSameGpsRoute(const CKestGpsRoute& a, const CKestGpsRoute& b) {
    return a.GetDisplayName() == b.GetDisplayName() && a.GetWaypoints() == b.GetWaypoints();
}

CKestGpsRoute* CKestDoc::AddGpsRoute(const QString& name) {
    CKestGpsRoute* route = m_rootGroup.m_lstGpsRoutes.Emplace(name);
    // Comes after the route is in the list, so that a window opened now already contains it.
    ShowGpsListOnce();
    return route;
}

void CKestDoc::DeleteGpsRoute(CKestGpsRoute* route) { m_rootGroup.m_lstGpsRoutes.Delete(route); }

CKestGpsRoute* CKestDoc::FindGpsRoute(const QString& name, const CKestGpsRoute* exclude) const {
    // Unnamed routes do not clash with each other.
    if (name.isEmpty()) return nullptr;
    for (CKestGpsRoute* route : m_rootGroup.m_lstGpsRoutes) {
        if (route != exclude && route->m_strName == name) return route;
    }
    return nullptr;
}

// Takes the lowest free number: with R01 and R03 in use the result is R02. Two digits are a
// minimum, so R99 is followed by R100.
QString CKestDoc::GetNewGpsRouteName() const {
    QSet<QString> taken;
    for (const CKestGpsRoute* route : m_rootGroup.m_lstGpsRoutes) taken.insert(route->m_strName);
    for (int number = 1;; ++number) {
        const QString name = 'R' + QString::number(number).rightJustified(2, u'0');
        if (!taken.contains(name)) return name;
    }
}

// Returns kNoRouteName if the user cancels a warning or the dialog. A given name without fault is
// returned unasked, but an unnamed route shows the dialog at least once, even if its default name
// would do.
QString CKestDoc::PromptGpsRouteName(QString name, const QString& defaultName,
                                     const CKestGpsRoute* self) {
    bool taken = name != kNoRouteName && name != defaultName && FindGpsRoute(name, self);
    // A default such as "Ridge" is itself the suggestion, while "R05" has digits and gives way to
    // the next free number.
    const QString suggestion =
        defaultName.startsWith(u'R') && !HasDigit(defaultName) ? defaultName : GetNewGpsRouteName();
    for (;;) {
        const bool unnamed = name == kNoRouteName;
        if (unnamed) name = defaultName;
        const char* fault = FaultOfRouteName(name, taken);
        if (!fault && !unnamed) return name;
        if (fault && !AskOkCancel(fault, kWarningCaption, Icon::Warning)) return kNoRouteName;

        GpsNameForm form{name, Receiver().AcceptedChars, Receiver().MaxRouteChars, suggestion,
                         Prefs().ShowRouteEditor != 0};
        if (!GetDocumentDialogs().EditGpsRouteName(form)) return kNoRouteName;
        // Remembered once the dialog is confirmed; cancelling leaves the preference alone.
        Prefs().ShowRouteEditor = form.showEditor;
        name = form.name;
        if (name == suggestion) return name;
        taken = FindGpsRoute(name, self) != nullptr;
    }
}

}  // namespace kest
