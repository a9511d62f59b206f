#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/kest_doc.h"
#include "gps/eagle/eagle_protocol.h"
#include "gps/eagle/eagle_slots.h"
#include "gps/plan/receiver_names.h"
#include "gps/plan/route_numbering.h"
#include "gps/plan/route_room.h"
#include "gps/plan/upload_lines.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

/// The count in a route record is one byte.
constexpr int kLongestRoute = 255;

/// Where `waypoint` went when all of the document's were uploaded from `firstSlot` on.
int EagleWaypointSlot(const CKestWaypoint* waypoint, int firstSlot) {
    const CWaypointList& all = GetActiveDocument()->m_rootGroup.m_lstWaypoints;
    return firstSlot + static_cast<int>(std::ranges::find(all, waypoint) - all.begin());
}

/// The most points that a route takes on the receiver.
size_t RoomInAnEagleRoute(const EagleUnitInfo& unit) {
    return static_cast<size_t>(std::clamp(unit.waypointsPerRoute, 0, kLongestRoute));
}

/// The route's points as the receiver takes them: its first and its last, as many as fit.
WaypointList PointsThatFit(const CKestGpsRoute& route, const EagleUnitInfo& unit) {
    return FitRouteToRoom(route.GetWaypoints(), RoomInAnEagleRoute(unit));
}

/// The names under which `routes` reach the receiver. Those that would be one there are told
/// apart in the order of the document's routes, so each goes under the same name at every upload.
std::map<const CKestGpsRoute*, std::string> NameRoutes(const GpsRouteList& routes) {
    std::map<const CKestGpsRoute*, std::string> names;
    std::set<std::string, std::less<>> taken;
    for (const CKestGpsRoute* route : routes) {
        const std::string given = MakeUniqueName(
            ToReceiverName(route->GetDisplayName(), NameCase::AsTyped), kEagleNameSize,
            [&](std::string_view each) { return taken.contains(each); });
        taken.insert(given);
        names[route] = given;
    }
    return names;
}

/// The name that `waypoint`, whose name is `own`, goes under beside those `taken`: its own or one
/// with a suffix, or, when it has none, a number that no waypoint of the upload has as its own.
std::string NameApartFrom(const CKestWaypoint& waypoint, const std::string& own,
                          const CReceiverNames::NameSet& taken,
                          const CReceiverNames::NameSet& ownNames) {
    const auto isTaken = [&](std::string_view each) { return taken.contains(each); };
    if (!own.empty()) {
        return MakeUniqueName(ToReceiverName(waypoint.GetName()), EagleNameLength(), isTaken);
    }
    return MakeNumberName(
        [&](std::string_view each) { return isTaken(each) || ownNames.contains(each); });
}

/// Whether `held` has another time than the receiver keeps of `waypoint`, as after the user
/// changed it. The receiver keeps the time that it is sent, but no elevation, comment or symbol.
/// A waypoint without a time, as a route point of a file has, has nothing to give the receiver's
/// copy, which keeps its own.
bool HoldsOtherTime(const std::optional<GpsPoint>& held, const CKestWaypoint& waypoint) {
    return held && waypoint.m_tTime != kNoTime && held->time != KeptByEagle(waypoint).time;
}

/// "Pass as PASS", where `waypoint` goes again under the name that the receiver holds it by and
/// that name is not the one it would go under.
std::optional<QString> SentUnderHeldName(const CKestWaypoint& waypoint, const GpsPoint& held) {
    const std::string there = ToReceiverText(held.name);
    if (there == EagleWaypointName(waypoint)) return std::nullopt;
    return QString("%1 as %2").arg(waypoint.GetName(), FromReceiverText(there));
}

/// Those of `shortfall.held` that the receiver holds with another time, with their slots.
std::vector<std::pair<const CKestWaypoint*, int>> HeldWithOtherTime(const EagleShortfall& shortfall,
                                                                    const EagleSlots& contents) {
    std::vector<std::pair<const CKestWaypoint*, int>> again;
    for (const CKestWaypoint* waypoint : shortfall.held) {
        const int slot = shortfall.heldSlots.at(waypoint);
        if (HoldsOtherTime(contents.at(static_cast<size_t>(slot)), *waypoint)) {
            again.emplace_back(waypoint, slot);
        }
    }
    return again;
}

}  // namespace

struct CEagleProtocol::SlotPlan {
    /// `list` into the slots from `first` on, as far as `capacity` goes; with `clearBelow` the
    /// slots below them are emptied, and with `clearAbove` those above.
    static SlotPlan Run(const WaypointList& list, int first, bool clearBelow, bool clearAbove,
                        int capacity) {
        SlotPlan plan{list};
        const int end = clearAbove ? capacity : std::min(first + plan.Count(), capacity);
        for (int slot = clearBelow ? 0 : first; slot < end; ++slot) {
            const int index = slot - first;
            plan.writes[slot] =
                index >= 0 && index < plan.Count() ? list[static_cast<size_t>(index)] : nullptr;
        }
        return plan;
    }

    int Count() const { return static_cast<int>(waypoints.size()); }
    /// Whether the plan writes `waypoint` into a slot.
    bool Writes(const CKestWaypoint* waypoint) const {
        return std::ranges::any_of(writes,
                                   [&](const auto& write) { return write.second == waypoint; });
    }

    /// In the order in which they get names.
    WaypointList waypoints;
    /// The slots that the plan writes, with what each gets; null empties the slot.
    std::map<int, const CKestWaypoint*> writes = {};
    /// The names of the waypoints that must not go under EagleWaypointName.
    std::map<const CKestWaypoint*, std::string> names = {};
};

/// Gives each waypoint of `plan` that would meet a name held in a slot that the plan leaves alone,
/// or the name of one before it, a name with a suffix, and one left with no name a number that
/// none of them has. The names of the waypoints so renamed, with their new names.
QStringList CEagleProtocol::NameApart(SlotPlan& plan,
                                      const std::vector<std::optional<GpsPoint>>& contents) {
    CReceiverNames::NameSet taken;
    for (size_t slot = 0; slot < contents.size(); ++slot) {
        if (contents[slot] && !plan.writes.contains(static_cast<int>(slot))) {
            taken.insert(ToReceiverText(contents[slot]->name));
        }
    }
    // So that every upload of the document numbers the same waypoints alike.
    CReceiverNames::NameSet ownNames;
    for (const CKestWaypoint* waypoint : plan.waypoints) {
        ownNames.insert(EagleWaypointName(*waypoint));
    }
    QStringList renamed;
    std::set<const CKestWaypoint*> named;
    for (const CKestWaypoint* waypoint : plan.waypoints) {
        if (!plan.Writes(waypoint) || !named.insert(waypoint).second) continue;
        const std::string own = EagleWaypointName(*waypoint);
        const std::string name = NameApartFrom(*waypoint, own, taken, ownNames);
        taken.insert(name);
        if (name == own) continue;
        plan.names[waypoint] = name;
        renamed << QString("%1 as %2").arg(waypoint->GetName(), FromReceiverText(name));
    }
    return renamed;
}

bool CEagleProtocol::WriteSlots(const SlotPlan& plan, ScopedProgress& progress, int& written) {
    for (const auto& [slot, waypoint] : plan.writes) {
        const auto name = waypoint ? plan.names.find(waypoint) : plan.names.end();
        const Bytes record = WriteEagleWaypoint(
            slot, waypoint, m_nad83,
            name == plan.names.end() ? std::nullopt
                                     : std::optional<std::string_view>(name->second));
        if (!EagleExchange(Command::WriteWaypoint, record).intact) return false;
        if (waypoint) ++written;
        progress.Step();
    }
    return true;
}

bool CEagleProtocol::WriteAgain(const CKestWaypoint& waypoint, int slot, const GpsPoint& held) {
    const std::string name = ToReceiverText(held.name);
    return EagleExchange(Command::WriteWaypoint, WriteEagleWaypoint(slot, &waypoint, m_nad83, name))
        .intact;
}

std::optional<std::map<int, EagleRoute>> CEagleProtocol::ReadHeldRoutes(int count) {
    const ScopedStatus status("Reading what the GPS receiver holds. Please wait...");
    std::map<int, EagleRoute> held;
    for (int slot = 0; slot < count; ++slot) {
        const Reply reply = ReadSlot(Command::ReadRoute, slot);
        if (!reply.answered) return std::nullopt;
        const std::optional<EagleRoute> route = ReadEagleRoute(reply.data);
        if (!route || !route->waypointSlots.empty()) held[slot + 1] = route.value_or(EagleRoute{});
    }
    return held;
}

std::optional<HeldRoutePlaces> CEagleProtocol::ReadHeldRoutePlaces(const EagleSlots& contents) {
    const std::optional<EagleUnitInfo> unit = GetUnitInfo();
    const std::optional<std::map<int, EagleRoute>> held =
        unit ? ReadHeldRoutes(unit->routeSlots) : std::nullopt;
    if (!held) return std::nullopt;
    HeldRoutePlaces places;
    for (const auto& [number, route] : *held) {
        std::vector<CGeoPoint>& routePlaces = places.emplace_back();
        for (const int slot : route.waypointSlots) {
            if (slot < 0 || slot >= std::ssize(contents) || !contents[static_cast<size_t>(slot)]) {
                places.pop_back();
                break;
            }
            routePlaces.push_back(contents[static_cast<size_t>(slot)]->position);
        }
    }
    return places;
}

std::optional<CEagleProtocol::PointPlaces> CEagleProtocol::LocateWaypoints(
    const GpsRouteList& routes, const EagleUnitInfo& unit, int firstSlot, bool withWaypoints,
    bool clearedOthers, bool keptHeld) {
    // Routes that bring their own waypoints into emptied slots write them from the first on.
    if (keptHeld && !(clearedOthers && withWaypoints)) {
        return LocateAroundHeld(routes, unit, firstSlot, withWaypoints);
    }
    PointPlaces places;
    WaypointList beyond;
    for (const CKestGpsRoute* route : routes) {
        for (CKestWaypoint* point : PointsThatFit(*route, unit)) {
            const int slot = EagleWaypointSlot(point, firstSlot);
            if (!withWaypoints && slot < unit.waypointSlots) {
                places.where[point] = slot;
            } else {
                beyond.push_back(point);
            }
        }
    }
    // The slots from the first on that the upload may write: those of all of the document's
    // waypoints, or those of the routes' own.
    const size_t sent =
        withWaypoints ? beyond.size() : GetActiveDocument()->m_rootGroup.m_lstWaypoints.size();
    const int written = std::clamp(unit.waypointSlots - firstSlot, 0, static_cast<int>(sent));
    const bool noneLeftAlone = firstSlot <= 0 && written >= unit.waypointSlots;
    const bool placesHeld = !clearedOthers && !noneLeftAlone && !beyond.empty();
    // Reading the slots costs a request for each, so only when some are needed: routes that bring
    // their waypoints leave alone a slot that holds already the point that they would write there.
    if (!placesHeld && !(withWaypoints && !beyond.empty())) return places;
    std::optional<EagleSlots> contents = ReadWaypointSlots();
    if (!contents) return std::nullopt;
    places.contents = std::move(*contents);
    if (!placesHeld) return places;
    for (const CKestWaypoint* point : beyond) {
        if (const std::optional<int> slot =
                FindSlotLeftAlone(places.contents, *point, firstSlot, written, false)) {
            places.where[point] = *slot;
        }
    }
    return places;
}

std::optional<CEagleProtocol::PointPlaces> CEagleProtocol::LocateAroundHeld(
    const GpsRouteList& routes, const EagleUnitInfo& unit, int firstSlot, bool withWaypoints) {
    std::optional<EagleSlots> contents = ReadWaypointSlots();
    if (!contents) return std::nullopt;
    // Without their own waypoints the routes go through the slots that the waypoint upload
    // found for all of the document's, which now hold them.
    std::vector<WaypointList> points;
    for (const CKestGpsRoute* route : routes) points.push_back(PointsThatFit(*route, unit));
    const EagleShortfall shortfall =
        withWaypoints
            ? FindEagleRouteShortfall(*contents, points, firstSlot)
            : FindEagleShortfall(*contents, ChooseWaypoints(false), firstSlot, false, true);
    PointPlaces places{
        {shortfall.heldSlots.begin(), shortfall.heldSlots.end()}, {}, std::move(*contents)};
    if (!withWaypoints) return places;
    for (const auto& [slot, point] : shortfall.writes) {
        places.where[point] = slot;
        places.unwritten.insert(point);
    }
    return places;
}

bool CEagleProtocol::UploadWaypoints(bool selectedOnly, QString* result, int firstNumber,
                                     bool clearOthers, bool keepHeld) {
    const TransferScope scope;
    const std::optional<EagleUnitInfo> unit = GetUnitInfo();
    if (!unit) return false;

    const std::optional<std::vector<std::optional<GpsPoint>>> contents = ReadWaypointSlots();
    if (!contents) return false;

    SlotPlan plan{ChooseWaypoints(selectedOnly)};
    // Those that stay in a slot the upload leaves alone are not sent, for they are there
    // already; those that find no slot were left out with the user's consent.
    const EagleShortfall shortfall =
        FindEagleShortfall(*contents, plan.waypoints, firstNumber - 1, clearOthers, keepHeld);
    plan.writes = shortfall.writes;
    if (clearOthers) {
        const auto kept = std::views::values(shortfall.heldSlots);
        for (int slot = 0; slot < unit->waypointSlots; ++slot) {
            if (std::ranges::find(kept, slot) == kept.end()) plan.writes.try_emplace(slot, nullptr);
        }
    }
    QStringList renamed = NameApart(plan, *contents);
    const std::vector<std::pair<const CKestWaypoint*, int>> again =
        HeldWithOtherTime(shortfall, *contents);
    const int packets = static_cast<int>(again.size() + plan.writes.size());
    ScopedProgress progress(QString("Uploading %1 waypoints to Eagle. Please Wait...").arg(packets),
                            packets);
    int written = 0;
    bool answered = WriteSlots(plan, progress, written);
    // Under the receiver's name for it, in its slot, so that its routes keep their points.
    for (const auto& [waypoint, slot] : again) {
        if (!answered) break;
        const GpsPoint& there = *contents->at(static_cast<size_t>(slot));
        answered = WriteAgain(*waypoint, slot, there);
        written += answered ? 1 : 0;
        if (answered) {
            if (const std::optional<QString> as = SentUnderHeldName(*waypoint, there)) {
                renamed << *as;
            }
        }
        progress.Step();
    }
    const qsizetype held = std::ssize(shortfall.held) - std::ssize(again);
    const qsizetype chosen = plan.Count() - held;
    AppendResult(
        result,
        JoinUploadLines(
            QString("%1 of %2 valid waypoints were uploaded to Eagle.\n").arg(written).arg(chosen),
            chosen == 0,
            DescribeHeldWaypoints(held) + DescribeUpdatedWaypoints(std::ssize(again))));
    QStringList left;
    for (const CKestWaypoint* waypoint : shortfall.left) left << waypoint->GetName();
    if (answered) AppendResult(result, NoRoomForWaypointsLine(left));
    if (answered) AppendResult(result, DescribeRenamed(renamed, "waypoint"));
    return answered;
}

/// One upload of routes, route by route: what it found on the receiver, and what it did so far.
struct CEagleProtocol::RouteUpload {
    struct Options {
        int firstNumber;
        bool withWaypoints;
        bool clearOthers;
        bool keepHeld;
    };

    RouteUpload(CEagleProtocol& eagle, const EagleUnitInfo& unit, const GpsRouteList& routes,
                const Options& options, ScopedProgress& progress, std::map<int, EagleRoute> held,
                PointPlaces places)
        : eagle(eagle),
          unit(unit),
          routes(routes),
          withWaypoints(options.withWaypoints),
          clearOthers(options.clearOthers),
          aroundHeld(options.keepHeld && !options.clearOthers),
          progress(progress),
          held(std::move(held)),
          places(std::move(places)),
          givenNames(NameRoutes(routes)),
          numbering(HeldNumbers(this->held), unit.routeSlots),
          nextSlot(options.firstNumber - 1) {}

    static std::set<int> HeldNumbers(const std::map<int, EagleRoute>& held) {
        std::set<int> numbers;
        for (const auto& [number, route] : held) numbers.insert(number);
        return numbers;
    }

    const std::optional<GpsPoint>* SlotContents(int slot) const {
        const EagleSlots& contents = places.contents;
        return slot >= 0 && slot < std::ssize(contents) ? &contents[static_cast<size_t>(slot)]
                                                        : nullptr;
    }

    /// Whether the receiver holds each of `points` where the upload leaves it alone.
    bool ThroughPlaced(const WaypointList& points) const {
        return std::ranges::all_of(
            points, [&](const CKestWaypoint* point) { return places.where.contains(point); });
    }

    /// A route goes only with all of its points, and those only where the receiver has room: a
    /// route that carries its own waypoints writes them into the next free slots, unless the
    /// receiver holds them all where the upload leaves them alone.
    bool Fits(const CKestGpsRoute& route) const {
        const WaypointList points = PointsThatFit(route, unit);
        return ThroughPlaced(points) || (withWaypoints && !aroundHeld &&
                                         nextSlot + std::ssize(points) <= unit.waypointSlots);
    }

    void ResendAs(const CKestWaypoint* point, const GpsPoint& there) {
        resent.insert(point);
        if (const std::optional<QString> as = SentUnderHeldName(*point, there)) {
            pointsRenamed << *as;
        }
    }

    /// A route that goes alone through a waypoint that the receiver holds with another time takes
    /// the map's: the waypoint goes again into its slot, once, under the receiver's name for it.
    bool SendAgain(const WaypointList& points) {
        for (const CKestWaypoint* point : points) {
            const int slot = places.where.at(point);
            const std::optional<GpsPoint>* there = SlotContents(slot);
            if (!there || resent.contains(point) || !HoldsOtherTime(*there, *point)) continue;
            if (!eagle.WriteAgain(*point, slot, **there)) return false;
            ResendAs(point, **there);
        }
        return true;
    }

    /// Around what the receiver holds, a route of its own leads through the same points when
    /// each of its slots holds the one the map's route would use there, as after an upload from
    /// a typed number put LAKE into a slot of its own beside the receiver's.
    bool LeadsAlike(const std::vector<int>& through, const EagleRoute& record,
                    const SlotPlan& plan) const {
        if (through == record.waypointSlots) return true;
        if (!aroundHeld || through.size() != record.waypointSlots.size()) return false;
        for (size_t i = 0; i < through.size(); ++i) {
            const std::optional<GpsPoint>* there = SlotContents(through[i]);
            if (through[i] != record.waypointSlots[i] &&
                (!there || !IsSentAs(*there, *plan.waypoints[i]))) {
                return false;
            }
        }
        return true;
    }

    /// One that the receiver holds with this name and these slots is there already; so is one
    /// under the name that uploads gave it before a character left out took its blank along, or
    /// before namesakes got names of their own.
    bool IsHeld(const CKestGpsRoute& route, const EagleRoute& record, const SlotPlan& plan) const {
        const auto cut = [](const std::string& each) {
            return FromCp1252(CutReceiverName(each, kEagleNameSize));
        };
        const QString plain = cut(ToReceiverName(route.GetDisplayName(), NameCase::AsTyped));
        const QString earlier =
            cut(ToEarlierReceiverName(route.GetDisplayName(), NameCase::AsTyped));
        return std::ranges::any_of(held, [&](const auto& each) {
            const QString& name = each.second.name;
            return (name == record.name || name == plain || name == earlier) &&
                   LeadsAlike(each.second.waypointSlots, record, plan);
        });
    }

    /// The name under which `route` goes as `record`: one that the receiver holds for no other
    /// route than this and than that in the slot `replaced` (from 1), and that no other route of
    /// the upload has.
    QString NameBesideHeld(const CKestGpsRoute& route, const EagleRoute& record,
                           const SlotPlan& plan, std::optional<int> replaced) const {
        // The receiver tells Ridge from RIDGE.
        CReceiverNames::NameSet heldNames(usedNames.key_comp());
        for (const auto& [number, each] : held) {
            if (number != replaced) heldNames.insert(ToCp1252(each.name));
        }
        CReceiverNames::NameSet given = usedNames;
        for (const auto& [other, name] : givenNames) {
            if (other != &route) given.insert(name);
        }
        return FromCp1252(NameRouteBesideHeld(
            givenNames.at(&route), kEagleNameSize, heldNames, given, [&](std::string_view name) {
                return std::ranges::any_of(held, [&](const auto& each) {
                    return ToCp1252(each.second.name) == name &&
                           LeadsAlike(each.second.waypointSlots, record, plan);
                });
            }));
    }

    /// A slot that holds the point that the route would write there keeps it, under its name
    /// there; it is written again only for another time. How many it keeps.
    int KeepWhatIsThere(SlotPlan& plan) {
        int alreadyThere = 0;
        for (int i = 0; i < plan.Count(); ++i) {
            const CKestWaypoint* point = plan.waypoints[static_cast<size_t>(i)];
            const int slot = nextSlot + i;
            const std::optional<GpsPoint>* there = SlotContents(slot);
            if (!there || !IsSentAs(*there, *point)) continue;
            if (HoldsOtherTime(*there, *point)) {
                plan.names[point] = ToReceiverText((*there)->name);
                ResendAs(point, **there);
            } else {
                plan.writes.erase(slot);
                ++alreadyThere;
                progress.Step();
            }
        }
        return alreadyThere;
    }

    /// Writes the points of the route that `plan` holds: into slots of their own from nextSlot
    /// on, or, with `ownSlots` false, those that the receiver lacks into the empty slots found
    /// for them, once for all routes. False when the receiver failed.
    bool WritePoints(SlotPlan& plan, bool ownSlots) {
        int written = 0;
        if (ownSlots) {
            const int alreadyThere = KeepWhatIsThere(plan);
            // From a number of the user's, a point that goes beside the receiver's waypoint of
            // its name gets a name of its own there, as it would in an upload of the waypoints.
            if (!clearOthers) pointsRenamed << NameApart(plan, places.contents);
            if (!eagle.WriteSlots(plan, progress, written) ||
                written + alreadyThere < plan.Count()) {
                return false;
            }
            nextSlot += plan.Count();
            return true;
        }
        if (!withWaypoints) return true;
        SlotPlan lacking{plan.waypoints};
        for (const CKestWaypoint* point : plan.waypoints) {
            if (places.unwritten.erase(point) > 0) lacking.writes[places.where.at(point)] = point;
        }
        return eagle.WriteSlots(lacking, progress, written) && SendAgain(plan.waypoints);
    }

    /// The record of `route` over the slots that its points have once they are written.
    EagleRoute RecordOf(const CKestGpsRoute& route, const SlotPlan& plan, bool ownSlots) const {
        EagleRoute record{FromCp1252(givenNames.at(&route)), {}};
        for (int i = 0; i < plan.Count(); ++i) {
            record.waypointSlots.push_back(
                ownSlots ? nextSlot + i : places.where.at(plan.waypoints[static_cast<size_t>(i)]));
        }
        return record;
    }

    /// Sends `route` with its points, or counts it as held, kept out or without room. False when
    /// the receiver failed.
    bool Send(const CKestGpsRoute& route) {
        // The slots above the last route's waypoints are cleared once all routes are through.
        SlotPlan plan =
            SlotPlan::Run(PointsThatFit(route, unit), nextSlot,
                          clearOthers && &route == routes.front(), false, unit.waypointSlots);
        // Clearing the other slots leaves none held.
        const bool ownSlots = withWaypoints && (clearOthers || !ThroughPlaced(plan.waypoints));
        EagleRoute record = RecordOf(route, plan, ownSlots);
        bool isHeld = IsHeld(route, record, plan);
        // Or under a name of its own that an upload gave it beside the receiver's route of its
        // name.
        if (!isHeld) {
            record.name = NameBesideHeld(route, record, plan, std::nullopt);
            isHeld = IsHeld(route, record, plan);
        }
        // Routes beyond the receiver's number of route slots are a shortfall that nobody was
        // asked about, unlike those through waypoints that the user agreed to leave out. Those
        // that the receiver holds already take no slot of their own.
        if (!isHeld && ++routesToWrite > unit.routeSlots) {
            left << route.GetDisplayName();
            allHaveSlots = false;
            return true;
        }
        // Its number is asked before any of its waypoints is written, so that a route that the
        // user keeps out leaves none of them on the receiver.
        std::optional<CRouteNumbering::Choice> choice;
        if (!isHeld) {
            choice = numbering.Ask(route);
            if (!choice) {
                kept << route.GetDisplayName();
                return true;
            }
        }
        if (!WritePoints(plan, ownSlots)) return false;
        if (isHeld) {
            ++routesHeld;
            usedNames.insert(ToCp1252(record.name));
            return true;
        }
        // The route that it replaces leaves its name free.
        record.name = NameBesideHeld(route, record, plan, choice->number);
        usedNames.insert(ToCp1252(record.name));
        const bool intact =
            eagle.EagleExchange(Command::WriteRoute, WriteEagleRoute(choice->number - 1, record))
                .intact;
        newlySent += intact ? 1 : 0;
        if (intact && plan.Count() < route.GetWaypointCount()) {
            cut.push_back({route.GetDisplayName(), static_cast<size_t>(route.GetWaypointCount()),
                           static_cast<size_t>(plan.Count())});
        }
        const QString plain = FromCp1252(CutReceiverName(
            ToReceiverName(route.GetDisplayName(), NameCase::AsTyped), kEagleNameSize));
        if (intact && record.name != plain) {
            renamed << QString("%1 as %2").arg(route.GetDisplayName(), record.name);
        }
        return intact;
    }

    /// Empties the slots above the last route's waypoints, for an upload that clears the others.
    bool ClearAbove() {
        int cleared = 0;
        return eagle.WriteSlots(SlotPlan::Run({}, nextSlot, false, true, unit.waypointSlots),
                                progress, cleared);
    }

    QString Result(bool stopped) const {
        return JoinUploadLines(
                   QString("%1 routes were successfully uploaded to Eagle.\n").arg(newlySent),
                   !stopped && newlySent == 0 && kept.isEmpty(),
                   DescribeHeldRoutes(routesHeld) + DescribeUpdatedWaypoints(std::ssize(resent))) +
               DescribeRenamed(renamed, "route") +
               DescribeShortenedRoutes({}, cut, RoomInAnEagleRoute(unit)) +
               DescribeRenamed(pointsRenamed, "waypoint") + KeptReceiverRoutesLine(kept) +
               NoRoomForRouteWaypointsLine(left);
    }

    CEagleProtocol& eagle;
    const EagleUnitInfo& unit;
    const GpsRouteList& routes;
    const bool withWaypoints;
    const bool clearOthers;
    /// Around what the receiver holds, a route that brings its own waypoints writes those that it
    /// lacks into the empty slots found for them, once for all routes.
    const bool aroundHeld;
    ScopedProgress& progress;
    const std::map<int, EagleRoute> held;
    PointPlaces places;
    const std::map<const CKestGpsRoute*, std::string> givenNames;
    CRouteNumbering numbering;
    /// The next slot for a route that brings its own waypoints, from 0.
    int nextSlot;

    QStringList left;
    bool allHaveSlots = true;
    int routesToWrite = 0;
    int routesHeld = 0;
    size_t newlySent = 0;
    /// With every slot taken, the user kept the receiver's routes over these.
    QStringList kept;
    QStringList renamed;
    QStringList pointsRenamed;
    /// The names that routes of this upload went under.
    CReceiverNames::NameSet usedNames{NameOrder{.caseMatters = true}};
    std::set<const CKestWaypoint*> resent;
    /// Those that went cut to the room of a route.
    std::vector<ShortenedRoute> cut;
};

bool CEagleProtocol::UploadRoutes(bool activeOnly, QString* result, int firstNumber,
                                  bool withWaypoints, bool clearOthers, bool keepHeld) {
    const TransferScope scope;
    const std::optional<EagleUnitInfo> unit = GetUnitInfo();
    if (!unit) return false;
    const GpsRouteList routes = ChooseRoutes(activeOnly);
    int waypointSteps = 0;
    for (const CKestGpsRoute* route : routes) {
        waypointSteps += static_cast<int>(PointsThatFit(*route, *unit).size());
    }
    if (clearOthers && !routes.empty()) waypointSteps = unit->waypointSlots;
    ScopedProgress progress(
        QString("Uploading %1 route(s) to Eagle. Please Wait...").arg(routes.size()),
        static_cast<int>(routes.size()) + (withWaypoints ? waypointSteps : 0));

    std::optional<std::map<int, EagleRoute>> held = ReadHeldRoutes(unit->routeSlots);
    if (!held) return false;
    std::optional<PointPlaces> places =
        LocateWaypoints(routes, *unit, firstNumber - 1, withWaypoints, clearOthers, keepHeld);
    if (!places) return false;
    RouteUpload upload(*this, *unit, routes, {firstNumber, withWaypoints, clearOthers, keepHeld},
                       progress, std::move(*held), std::move(*places));
    bool stopped = false;
    for (const CKestGpsRoute* route : routes) {
        if (!upload.Fits(*route)) {
            upload.left << route->GetDisplayName();
            continue;
        }
        stopped = !upload.Send(*route);
        if (stopped) break;
        progress.Step();
    }
    if (!stopped && withWaypoints && clearOthers && !routes.empty()) stopped = !upload.ClearAbove();
    AppendResult(result, upload.Result(stopped));
    return !stopped && upload.allHaveSlots;
}

}  // namespace kest
