#include "gps/suunto/gps_suunto_link.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/kest_doc.h"
#include "document/objects/kest_gps_route.h"
#include "document/objects/kest_waypoint.h"
#include "gps/link/gps_importer.h"
#include "gps/link/transfer_support.h"
#include "gps/plan/receiver_names.h"
#include "gps/plan/route_room.h"
#include "gps/plan/upload_lines.h"
#include "gps/suunto/suunto_library.h"
#include "platform/base/ascii.h"
#include "platform/base/byte_reader.h"
#include "platform/base/clock.h"
#include "platform/base/folders.h"
#include "platform/base/settings.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

using suunto::kFailure;

constexpr double kUnitsPerDegreeOfLibrary = 1e7;
// Counts above these cannot be true of any receiver.
constexpr int kMostRoutesOrTracks = 10'000;
constexpr int kMostPoints = 1'000'000;

/// Calls the library's function of that name; one that is missing fails.
template <class Function, class... Arguments>
int Call(const SharedLibrary& library, const char* name, Arguments... arguments) {
    Function* function = nullptr;
    return library.Bind(name, function) ? function(arguments...) : kFailure;
}

int GetCount(const SharedLibrary& library, const char* name) {
    const int count = Call<suunto::GetCount>(library, name);
    return count > kMostRoutesOrTracks ? kFailure : count;
}

uint64_t MakeSuuntoHandshake() {
    return suunto::kHandshakeMark << 32 | static_cast<uint32_t>(UnixTimeNow());
}

GpsPoint MakePoint(int32_t latitude, int32_t longitude, int32_t metres, int64_t time) {
    const auto position = CGeoPoint::FromDegrees(longitude / kUnitsPerDegreeOfLibrary,
                                                 latitude / kUnitsPerDegreeOfLibrary);
    return {{}, position, PlausibleElevation(RoundToInt(metres * kFeetPerMeter)), time, {}};
}

/// An upload writes a waypoint without an elevation as 0 m, and the receiver's own points without
/// one hold 0 m too, so a point read back at 0 m has none.
int32_t PointElevationFeet(int32_t metres) {
    return metres == 0 ? kNoElevation : PlausibleElevation(RoundToInt(metres * kFeetPerMeter));
}

/// Nothing for a point with an impossible date.
std::optional<GpsPoint> ReadTrackPoint(ByteReader record) {
    const CalendarTime local{record.ReadI32(), record.ReadI32(), record.ReadI32(),
                             record.ReadI32(), record.ReadI32(), record.ReadI32()};
    const std::optional<int64_t> time = UnixFromLocalCalendar(local);
    if (!time) return std::nullopt;
    const int32_t latitude = record.ReadI32();
    const int32_t longitude = record.ReadI32();
    return MakePoint(latitude, longitude, record.ReadI32(), *time);
}

/// How an upload writes a name: as it does now, or as uploads did before a character left out
/// took its blank along.
using NameForm = std::string (*)(const QString&, NameCase);

void CopyName(const QString& name, char (&field)[suunto::kNameSize], NameForm form) {
    CutReceiverName(form(name, NameCase::AsTyped), SuuntoNameLength())
        .copy(field, SuuntoNameLength());
}

/// Whole metres, and 0 for none. A height below sea level is sent as it is, so only the
/// document's own ways of storing "none" count as none.
int32_t SuuntoElevation(const CKestWaypoint& waypoint) {
    return waypoint.HasElevation() ? RoundToInt(waypoint.m_nElevation / 100.0) : 0;
}

/// The map holds a place to 1/2^23 of a degree, more coarsely than the library, so a point read
/// from the receiver goes back up to this many of the library's units away.
constexpr int32_t kSamePlaceUnits = 2;

bool SamePlace(const suunto::RoutePoint& a, const suunto::RoutePoint& b) {
    const auto near = [](int32_t one, int32_t other) {
        return std::abs(int64_t{one} - other) <= kSamePlaceUnits;
    };
    return near(a.latitude, b.latitude) && near(a.longitude, b.longitude);
}

bool SamePoint(const suunto::RoutePoint& a, const suunto::RoutePoint& b) {
    return std::string_view(a.name, sizeof a.name) == std::string_view(b.name, sizeof b.name) &&
           SamePlace(a, b);
}

/// The metres that the map sends back for a point read from the receiver with `metres`: one that
/// the map takes for no elevation, such as 9800 m, goes back as 0.
int32_t ElevationSentBack(int32_t metres) {
    return PlausibleElevation(RoundToInt(metres * kFeetPerMeter)) == kNoElevation ? 0 : metres;
}

/// Besides its name and place, the receiver keeps of a point only its elevation, in whole metres:
/// no comment, symbol or time. `sent` is a point as an upload makes it.
bool SameDetails(const suunto::RoutePoint& held, const suunto::RoutePoint& sent) {
    return ElevationSentBack(held.elevation) == sent.elevation;
}

/// Which names of the receiver's routes count as the name of the route that is to be sent.
using NameMatch = bool (*)(std::string_view held, std::string_view sent);

bool SameName(std::string_view held, std::string_view sent) { return held == sent; }
bool AnyName(std::string_view /*held*/, std::string_view /*sent*/) { return true; }

/// The text of a name field, up to its zero.
std::string_view FieldText(const char (&field)[suunto::kNameSize]) {
    const std::string_view text(field, suunto::kNameSize);
    return text.substr(0, text.find('\0'));
}

/// A point's name as a read gives it to the map.
QString ReadName(const suunto::RoutePoint& point) {
    return FromReceiverText(FieldText(point.name)).trimmed();
}

suunto::RoutePoint MakeRoutePoint(const CKestWaypoint& waypoint, NameForm form) {
    const CGeoPoint position = waypoint.GetPosition();
    suunto::RoutePoint point{};
    CopyName(waypoint.GetName(), point.name, form);
    point.latitude = SaturateTo<int32_t>(position.GetLatitude() * kUnitsPerDegreeOfLibrary);
    point.longitude =
        SaturateTo<int32_t>(position.GetStandardLongitude() * kUnitsPerDegreeOfLibrary);
    point.elevation = SuuntoElevation(waypoint);
    return point;
}

/// Whether the map got the receiver's `held` as `sent`, under another name on its spot: a read
/// back names it so when the map gives its name to a waypoint elsewhere.
bool HeldUnderNamesake(const suunto::RoutePoint& held, const suunto::RoutePoint& sent) {
    if (!SamePlace(held, sent)) return false;
    const CKestWaypoint* namesake = GetActiveDocument()->FindWaypoint(ReadName(held));
    return namesake && !SamePlace(held, MakeRoutePoint(*namesake, &ToReceiverName));
}

/// Whether the receiver's `held` is the point `sent` in other letters on its spot. A read takes
/// such a point for the map's waypoint of that name in any letter case there, for the map keeps
/// one waypoint of a name in any letter case: the map's Summit on the spot of the receiver's
/// SUMMIT is that point, whether as a waypoint or as a point of a route. Were it sent beside it,
/// a read would give the map one of the two and drop the other.
bool HoldsInOtherLetters(const suunto::RoutePoint& held, const suunto::RoutePoint& sent) {
    return SamePlace(held, sent) &&
           ReadName(held).compare(ReadName(sent), Qt::CaseInsensitive) == 0;
}

/// Whether the receiver's `held` is the point `sent`, as it is or as it was before the map
/// changed its details.
bool HoldsAs(const suunto::RoutePoint& held, const suunto::RoutePoint& sent) {
    return SamePoint(held, sent) || HeldUnderNamesake(held, sent) ||
           HoldsInOtherLetters(held, sent);
}

/// Whether the receiver's `held` is the point `sent` with all that it keeps of it.
bool HoldsSame(const suunto::RoutePoint& held, const suunto::RoutePoint& sent) {
    return HoldsAs(held, sent) && SameDetails(held, sent);
}

/// How the receiver's points are matched with those of an upload.
using PointMatch = bool (*)(const suunto::RoutePoint& held, const suunto::RoutePoint& sent);

/// A route of the receiver's beside its point list.
struct HeldRoute {
    int index = 0;
    std::string name;
    std::vector<suunto::RoutePoint> points;
};

/// The route of these points that the receiver holds beside its point list under a name that
/// `matches` that of `header`, with points that `holds` matches; nothing if it holds none.
std::optional<HeldRoute> FindHeldRoute(const SharedLibrary& library,
                                       const suunto::RouteHeader& header,
                                       const std::vector<suunto::RoutePoint>& points,
                                       NameMatch matches, PointMatch holds) {
    const int count = GetCount(library, "GetRouteCount");
    for (int index = suunto::kMyPoints + 1; index <= count; ++index) {
        suunto::RouteHeader held{};
        if (Call<suunto::GetRouteHeader>(library, "GetRouteHeader", index, &held) == kFailure ||
            held.pointCount != header.pointCount ||
            !matches(FieldText(held.name), FieldText(header.name))) {
            continue;
        }
        std::vector<suunto::RoutePoint> heldPoints(points.size());
        if (Call<suunto::GetRoutePoints>(library, "GetRoutePoints", index, heldPoints.data()) !=
                kFailure &&
            std::ranges::equal(heldPoints, points, holds)) {
            return HeldRoute{index, std::string(FieldText(held.name)), std::move(heldPoints)};
        }
    }
    return std::nullopt;
}

enum class Put { kSent, kSentAgain, kHeld, kFailed };

/// A route as the library takes it.
struct RouteRecords {
    suunto::RouteHeader header{};
    std::vector<suunto::RoutePoint> points;
};

RouteRecords MakeRouteRecords(const QString& name, const WaypointList& waypoints, NameForm form) {
    RouteRecords route;
    CopyName(name, route.header.name, form);
    route.header.pointCount = static_cast<int32_t>(waypoints.size());
    for (const CKestWaypoint* waypoint : waypoints) {
        route.points.push_back(MakeRoutePoint(*waypoint, form));
    }
    return route;
}

/// The route that the receiver holds as `waypoints` would be sent under `name`, or as an earlier
/// upload sent them, under a name that `matches`, with points that `holds` matches; nothing if
/// it holds none.
std::optional<HeldRoute> FindSentRoute(const SharedLibrary& library, const QString& name,
                                       const WaypointList& waypoints, NameMatch matches,
                                       PointMatch holds) {
    for (const NameForm form : {&ToEarlierReceiverName, &ToReceiverName}) {
        const RouteRecords held = MakeRouteRecords(name, waypoints, form);
        if (std::optional<HeldRoute> route =
                FindHeldRoute(library, held.header, held.points, matches, holds)) {
            return route;
        }
    }
    return std::nullopt;
}

bool Send(const SharedLibrary& library, RouteRecords& route) {
    return Call<suunto::PutRoute>(library, "PutRoute", route.header, route.points.data()) == 0;
}

bool SendRoute(const SharedLibrary& library, const QString& name, const WaypointList& waypoints) {
    RouteRecords route = MakeRouteRecords(name, waypoints, &ToReceiverName);
    return Send(library, route);
}

/// The library changes no route: `route` goes as a new one, and then the receiver's route at
/// `index` goes. Where it will not go, the new one goes again, so that the receiver holds neither
/// twice. A new route goes after the others, so those before `index` keep their numbers.
bool SendInPlace(const SharedLibrary& library, int index, RouteRecords& route) {
    if (!Send(library, route)) return false;
    if (Call<suunto::DeleteRoute>(library, "DeleteRoute", index) != kFailure) return true;
    Call<suunto::DeleteRoute>(library, "DeleteRoute", GetCount(library, "GetRouteCount"));
    return false;
}

/// The route of the waypoints is named after the day of the upload, so the same waypoints that an
/// upload of another day sent are on the receiver already under a name of that day.
bool WaypointListName(std::string_view held, std::string_view sent) {
    constexpr std::string_view kPrefix = "Pts ";
    return held.size() == sent.size() && held.starts_with(kPrefix) &&
           std::ranges::equal(held, sent, [](char a, char b) {
               return a == b || (IsAsciiDigit(a) && IsAsciiDigit(b));
           });
}

/// A name that WaypointListName takes for that of a list of waypoints of any day.
constexpr std::string_view kListOfAnyDay = "Pts 00-00-00";

/// A route that the receiver holds as it would be sent, or as an earlier upload sent it, under a
/// name that `matches` its own, with its points or theirs in other letters (HoldsAs),
/// does not go again. One that it holds so with other details of its points, as after the user
/// changed the elevation of one, goes in place of the receiver's, under the name that the receiver
/// gave it; a point without an elevation keeps the receiver's there. Where that is a list of an
/// earlier upload's waypoints, those whose new details it took are added to `listed`.
/// The names of the receiver's routes beside its point list; it tells Ridge from RIDGE.
ReceiverNameSet ReadHeldRouteNames(const SharedLibrary& library) {
    ReceiverNameSet names(NameOrder{.caseMatters = true});
    const int count = GetCount(library, "GetRouteCount");
    for (int index = suunto::kMyPoints + 1; index <= count; ++index) {
        suunto::RouteHeader header{};
        if (Call<suunto::GetRouteHeader>(library, "GetRouteHeader", index, &header) != kFailure)
            names.emplace(FieldText(header.name));
    }
    return names;
}

/// The points of the receiver's route `index`, none for an empty one; nothing when it could not
/// be read.
std::optional<std::vector<suunto::RoutePoint>> ReadRoutePoints(const SharedLibrary& library,
                                                               int index) {
    suunto::RouteHeader header{};
    if (Call<suunto::GetRouteHeader>(library, "GetRouteHeader", index, &header) == kFailure ||
        header.pointCount > kMostPoints) {
        return std::nullopt;
    }
    std::vector<suunto::RoutePoint> points(static_cast<size_t>(std::max(header.pointCount, 0)));
    if (!points.empty() &&
        Call<suunto::GetRoutePoints>(library, "GetRoutePoints", index, points.data()) == kFailure) {
        return std::nullopt;
    }
    return points;
}

Put PutRoute(const SharedLibrary& library, const QString& name, const WaypointList& waypoints,
             NameMatch matches, std::vector<const CKestWaypoint*>& listed) {
    if (FindSentRoute(library, name, waypoints, matches, HoldsSame)) return Put::kHeld;
    const std::optional<HeldRoute> stale =
        FindSentRoute(library, name, waypoints, matches, HoldsAs);
    if (!stale) return SendRoute(library, name, waypoints) ? Put::kSent : Put::kFailed;

    RouteRecords route = MakeRouteRecords(name, waypoints, &ToReceiverName);
    // A point without an elevation has none to give the receiver's, which keeps its own.
    for (size_t point = 0; point < waypoints.size(); ++point) {
        if (!waypoints[point]->HasElevation()) {
            route.points[point].elevation = stale->points[point].elevation;
        }
    }
    if (std::ranges::equal(stale->points, route.points, SameDetails)) return Put::kHeld;
    std::ranges::fill(route.header.name, '\0');
    stale->name.copy(route.header.name, SuuntoNameLength());
    if (!SendInPlace(library, stale->index, route)) return Put::kFailed;
    if (WaypointListName(stale->name, kListOfAnyDay)) {
        for (size_t point = 0; point < waypoints.size(); ++point) {
            if (!SameDetails(stale->points[point], route.points[point])) {
                listed.push_back(waypoints[point]);
            }
        }
    }
    return Put::kSentAgain;
}

/// A route in which the receiver holds waypoints: its point list, or one in which an upload of
/// waypoints left them.
struct HeldList {
    int index = 0;
    RouteRecords route;
    /// Whether the upload gave one of its points other details.
    bool changed = false;
};

/// The routes that hold the receiver's waypoints: its point list and the routes in which uploads
/// of waypoints left them, named as `listName` is or after another day. A point of one of the
/// user's routes is no waypoint of the receiver's: it goes when the route does.
std::vector<HeldList> ReadHeldLists(const SharedLibrary& library, std::string_view listName) {
    std::vector<HeldList> lists;
    const int count = GetCount(library, "GetRouteCount");
    for (int index = suunto::kMyPoints; index <= count; ++index) {
        HeldList list{index, {}};
        suunto::RouteHeader& header = list.route.header;
        if (Call<suunto::GetRouteHeader>(library, "GetRouteHeader", index, &header) == kFailure ||
            header.pointCount <= 0 || header.pointCount > kMostPoints ||
            (index != suunto::kMyPoints && !WaypointListName(FieldText(header.name), listName))) {
            continue;
        }
        header.reserved = 0;
        list.route.points.resize(static_cast<size_t>(header.pointCount));
        if (Call<suunto::GetRoutePoints>(library, "GetRoutePoints", index,
                                         list.route.points.data()) != kFailure) {
            lists.push_back(std::move(list));
        }
    }
    return lists;
}

/// What an upload of waypoints does with each.
struct WaypointPlan {
    /// For the new list.
    WaypointList fresh;
    /// Those of `fresh` whose points in the receiver's own list keep other details, which no
    /// call of the library changes, with the names of those points.
    std::map<const CKestWaypoint*, QString> besideOwn;
    qsizetype held = 0;
    /// Those that go again in place of their points in earlier lists.
    qsizetype again = 0;
};

/// Sorts `waypoints` by what `lists` hold, as they would be sent or as an earlier upload sent them.
/// A point of an earlier list that the map gave another elevation takes the new one there, and
/// that list is `changed`; a waypoint without an elevation leaves the held point as it is. Those of
/// `sentWithRoutes` went again already, in such a list.
WaypointPlan PlanWaypoints(std::vector<HeldList>& lists, const WaypointList& waypoints,
                           const std::vector<const CKestWaypoint*>& sentWithRoutes) {
    WaypointPlan plan;
    for (CKestWaypoint* waypoint : waypoints) {
        bool same = false;
        bool stale = false;
        std::optional<QString> own;
        for (const NameForm form : {&ToEarlierReceiverName, &ToReceiverName}) {
            const suunto::RoutePoint sent = MakeRoutePoint(*waypoint, form);
            for (HeldList& list : lists) {
                for (suunto::RoutePoint& point : list.route.points) {
                    if (!HoldsAs(point, sent)) continue;
                    // One without an elevation, such as a point of a route from a file, has
                    // nothing to give the receiver's, and would only go beside it as 0 m.
                    if (SameDetails(point, sent) || !waypoint->HasElevation()) {
                        same = true;
                    } else if (list.index == suunto::kMyPoints) {
                        own = ReadName(point);
                    } else {
                        point.elevation = sent.elevation;
                        list.changed = stale = true;
                    }
                }
            }
        }
        if (stale ||
            (same && std::ranges::find(sentWithRoutes, waypoint) != sentWithRoutes.end())) {
            ++plan.again;
        } else if (same) {
            ++plan.held;
        } else {
            plan.fresh.push_back(waypoint);
            if (own) plan.besideOwn.emplace(waypoint, *own);
        }
    }
    return plan;
}

/// Sends the lists that an upload changed, each in place of the receiver's; the last first, so
/// that those before it keep their numbers.
bool SendChangedLists(const SharedLibrary& library, std::vector<HeldList>& lists) {
    for (auto list = lists.rbegin(); list != lists.rend(); ++list) {
        if (list->changed && !SendInPlace(library, list->index, list->route)) return false;
    }
    return true;
}

/// When the new list would be longer than a route of the model may be, asks whether to send the
/// waypoints that fit, and moves the others from `fresh` to `left`. False when the user says No.
bool FitInOneRoute(WaypointList& fresh, WaypointList& left) {
    const size_t room = RoomInARoute();
    if (fresh.size() <= room) return true;
    const QString question =
        QString(
            "Your Suunto device gets the waypoints as one route and takes at most %1 "
            "waypoints in a route, so only %1 of the %2 waypoints to send fit; %3 will not be "
            "sent.\n\nDo you want to send the %1 that fit?")
            .arg(room)
            .arg(fresh.size())
            .arg(fresh.size() - room);
    if (Ask({question, kWarningCaption, Buttons::YesNo, Icon::Warning, Answer::No}) != Answer::Yes)
        return false;
    left.assign(fresh.begin() + static_cast<std::ptrdiff_t>(room), fresh.end());
    fresh.resize(room);
    return true;
}

QString JoinNames(const WaypointList& waypoints) {
    QStringList names;
    for (const CKestWaypoint* waypoint : waypoints) names << waypoint->GetName();
    return names.join(", ");
}

/// A line of a result, or nothing: how many routes went again in place of the receiver's, for
/// other details of their points.
QString DescribeRoutesSentAgain(int count) {
    return CountedLine(count,
                       "1 route was on the GPS receiver with other details of its points and was "
                       "sent again in its place.\n",
                       "%1 routes were on the GPS receiver with other details of their points and "
                       "were sent again in their place.\n");
}

/// Each waypoint of `plan.fresh` that went beside a point of the receiver's own list, with that
/// point's name where it has another, as the receiver's SUMMIT for the map's Summit.
QString DescribeBesideOwn(const WaypointPlan& plan) {
    QStringList beside;
    for (const CKestWaypoint* waypoint : plan.fresh) {
        const auto own = plan.besideOwn.find(waypoint);
        if (own == plan.besideOwn.end()) continue;
        beside << (own->second == waypoint->GetName()
                       ? own->second
                       : QString("%1 (%2 there)").arg(waypoint->GetName(), own->second));
    }
    if (beside.empty()) return {};
    return (beside.size() == 1 ? QString("1 waypoint went with a new elevation beside the one")
                               : QString("%1 waypoints went with new elevations beside those")
                                     .arg(beside.size())) +
           QString(
               " in the Suunto device's own list MyPoints, which an upload cannot change: "
               "%1.\n")
               .arg(beside.join(", "));
}

QString DescribeLeftOut(const WaypointList& left) {
    if (left.empty()) return {};
    return QString("Not sent, for the Suunto device takes at most %1 waypoints in a route: %2.\n")
        .arg(RoomInARoute())
        .arg(JoinNames(left));
}

/// The result of an upload of waypoints that sent `plan`, the new list under `name`.
QString DescribeWaypointUpload(const WaypointPlan& plan, const QString& name,
                               const WaypointList& left) {
    const QString sent = plan.fresh.empty()
                             ? QString()
                             : QString(
                                   "%1 waypoints were successfully uploaded to Suunto device "
                                   "as a route named '%2'.\n")
                                   .arg(plan.fresh.size())
                                   .arg(name);
    return sent + DescribeUpdatedWaypoints(plan.again) + DescribeBesideOwn(plan) +
           DescribeHeldWaypoints(plan.held) + DescribeLeftOut(left);
}

/// What the routes of one upload came to, for its closing message.
struct RouteTally {
    int sent = 0;
    int again = 0;
    int held = 0;
    bool complete = true;
    QStringList empty;
    QStringList renamed;
    std::vector<ShortenedRoute> cut;
};

/// Sends one route of an upload, cut to the room of a route, under a name that no other route the
/// receiver holds has, and counts what came of it in `tally`.
void PutRouteOfUpload(const SharedLibrary& library, const CKestGpsRoute& route,
                      const ReceiverNameSet& heldNames, ReceiverNameSet& given,
                      std::vector<const CKestWaypoint*>& listed, RouteTally& tally) {
    const WaypointList all = route.GetWaypoints();
    // The device would not know a route without points.
    if (all.empty()) {
        tally.empty << route.GetDisplayName();
        return;
    }
    const WaypointList waypoints = FitRouteToRoom(all, RoomInARoute());
    // Routes read from a Suunto come without their names, so one that has no name of its own
    // is held already wherever the receiver has its points.
    const NameMatch matches = route.m_strName.isEmpty() ? AnyName : SameName;
    const std::string own = ToSuuntoName(route.GetDisplayName());
    const std::string name =
        NameRouteBesideHeld(own, SuuntoNameLength(), heldNames, given, [&](std::string_view each) {
            return FindSentRoute(library, FromCp1252(each), waypoints, matches, HoldsAs)
                .has_value();
        });
    given.insert(name);
    // Under its own name it may be held as earlier uploads named it (FindSentRoute).
    const QString sentName = name == own ? route.GetDisplayName() : FromCp1252(name);
    const Put put = PutRoute(library, sentName, waypoints, matches, listed);
    if (put == Put::kHeld) {
        ++tally.held;
        return;
    }
    if (put == Put::kFailed) {
        tally.complete = false;
        return;
    }
    if (put == Put::kSentAgain) ++tally.again;
    ++tally.sent;
    if (waypoints.size() < all.size()) {
        tally.cut.push_back({route.GetDisplayName(), all.size(), waypoints.size()});
    }
    if (name != own) {
        tally.renamed << QString("%1 as %2").arg(route.GetDisplayName(), FromCp1252(name));
    }
}

QString Downloading(const QString& what) {
    return QString("Downloading %1 from Suunto. Please wait...").arg(what);
}

}  // namespace

// As many characters as leave room for the zero.
size_t SuuntoNameLength() { return suunto::kNameSize - 1; }

std::string ToSuuntoName(const QString& name) {
    return CutReceiverName(ToReceiverName(name, NameCase::AsTyped), SuuntoNameLength());
}

bool CGpsSuuntoLink::OpenLink() {
    if (!ReceiverIs(ReceiverMake::kSuunto)) return false;
    // The library may turn on floating-point traps while it loads.
    std::fenv_t environment;
    std::fegetenv(&environment);
    m_library.Load(ReadSetting("Suunto/LibraryFolder", ProgramFolder().native()), "x9.dll");
    std::fesetenv(&environment);
    return m_library.IsLoaded();
}

bool CGpsSuuntoLink::CloseLink() {
    m_library.Unload();
    return true;
}

bool CGpsSuuntoLink::Identify(QString* answer) {
    const int port = SearchOnPorts();
    if (port < 1) return false;
    if (answer) {
        GetSettings();
        *answer = QString("Suunto GPS device found on COM port %1").arg(port);
    }
    return true;
}

int CGpsSuuntoLink::SearchOnPorts() {
    return Call<suunto::SearchOnPorts>(m_library, "SearchOnPorts", MakeSuuntoHandshake());
}

int CGpsSuuntoLink::GetSettings() {
    std::array<uint8_t, suunto::kSettingsSize> settings{};
    return Call<suunto::GetSettings>(m_library, "GetSettings", settings.data()) == 0 ? 0 : kFailure;
}

int CGpsSuuntoLink::ReadRoute(int index, CGpsImporter& importer) {
    const std::optional<std::vector<suunto::RoutePoint>> points = ReadRoutePoints(m_library, index);
    if (!points) return kFailure;
    if (points->empty()) return 0;

    if (index != suunto::kMyPoints) importer.BeginRoute({});
    for (const suunto::RoutePoint& record : *points) {
        // Route points carry no time, and the time of the download is not the waypoint's.
        GpsPoint point = MakePoint(record.latitude, record.longitude, record.elevation, kNoTime);
        point.elevationFeet = PointElevationFeet(record.elevation);
        point.name = FromReceiverText({record.name, suunto::kNameSize}).trimmed();
        importer.AddToRoute(importer.AddReceivedWaypoint(point));
    }
    return static_cast<int>(points->size());
}

int CGpsSuuntoLink::ReadTrack(int index, TrackChoice choice, CGpsImporter& importer) {
    suunto::TrackHeader header{};
    if (Call<suunto::GetTrackHeader>(m_library, "GetTrackHeader", index, &header) == kFailure ||
        header.pointCount < 0 || header.pointCount > kMostPoints) {
        return kFailure;
    }
    if (header.pointCount == 0) return 0;
    Bytes records(static_cast<size_t>(header.pointCount) * suunto::kTrackPointSize);
    if (Call<suunto::GetTrackPoints>(m_library, "GetTrackPoints", index, records.data()) ==
        kFailure) {
        return kFailure;
    }

    ByteReader reader(records, kHostEndian);
    bool first = true;
    for (int number = 0; number < header.pointCount; ++number) {
        std::optional<GpsPoint> point = ReadTrackPoint(reader.ReadBlock(suunto::kTrackPointSize));
        if (!point) continue;
        AddTrackPoint(point->position, false);
        const bool beginsRoute = std::exchange(first, false) && choice.asRoutes;
        if (!beginsRoute && !choice.asWaypoints) continue;

        point->name = QString::asprintf("T%02dP%03d", index, number);
        const CKestWaypoint* waypoint = importer.AddWaypoint(*point, true);
        if (beginsRoute && waypoint->IsInCurrentRegion()) BeginTrack(point->position);
    }
    EndTrack();
    return header.pointCount;
}

bool CGpsSuuntoLink::DownloadWaypoints(QString* result) {
    const StatusScope scope(Downloading("MyPoints"));
    if (GetCount(m_library, "GetRouteCount") < suunto::kMyPoints) return false;
    CGpsImporter importer(true);
    const int count = ReadRoute(suunto::kMyPoints, importer);
    if (count == kFailure) return false;
    AppendResult(result, count > 0
                             ? QString("%1 waypoints were successfully imported.\n").arg(count) +
                                   WaypointsAddedLine(importer, count)
                             : "No waypoints available to import.\n");
    return true;
}

bool CGpsSuuntoLink::DownloadRoutes(QString* result) {
    const StatusScope scope(Downloading("routes"));
    const int count = GetCount(m_library, "GetRouteCount");
    if (count < 0) return false;

    CGpsImporter importer(true);
    const int total = std::max(count - suunto::kMyPoints, 0);
    int routes = 0;
    int waypoints = 0;
    for (int number = 1; number <= total; ++number) {
        SetStatusMessage(Downloading(QString("route %1 of %2").arg(number).arg(total)));
        const int points = ReadRoute(suunto::kMyPoints + number, importer);
        if (points == kFailure) continue;
        ++routes;
        waypoints += points;
    }
    AppendResult(result, total > 0 ? RoutesReadLines(routes, waypoints, importer)
                                   : "No routes available to import.\n");
    return routes == total;
}

bool CGpsSuuntoLink::DownloadTracks(QString* result, bool asWaypoints, bool asRoutes) {
    const StatusScope scope(Downloading("tracks"));
    const int total = GetCount(m_library, "GetTrackCount");
    if (total < 0) return false;

    CGpsImporter importer(true);
    int imported = 0;
    for (int track = 1; track <= total; ++track) {
        SetStatusMessage(Downloading(QString("track %1 of %2").arg(track).arg(total)));
        if (ReadTrack(track, {asWaypoints, asRoutes}, importer) != kFailure) ++imported;
    }
    AppendResult(
        result,
        total > 0
            ? QString("%1 of %2 tracks were successfully imported.\n").arg(imported).arg(total)
            : "No tracks available to import.\n");
    return imported == total;
}

bool CGpsSuuntoLink::UploadWaypoints(bool selectedOnly, QString* result) {
    if (!m_library.IsLoaded()) return false;
    const WaypointList waypoints = ChooseWaypoints(selectedOnly);
    if (waypoints.empty()) return true;

    const StatusScope scope("Uploading MyPoints to Suunto. Please wait...");
    const CalendarTime today = LocalCalendarFromUnix(UnixTimeNow());
    const QString name =
        QString::asprintf("Pts %02d-%02d-%02d", today.month, today.day, today.year % 100);
    const std::vector<const CKestWaypoint*> sentWithRoutes = std::exchange(m_sentWithRoutes, {});
    const bool noneSentWithRoutes =
        std::ranges::find_first_of(waypoints, sentWithRoutes) == waypoints.end();
    if (const std::optional<HeldRoute> list =
            noneSentWithRoutes
                ? FindSentRoute(m_library, name, waypoints, WaypointListName, HoldsSame)
                : std::nullopt) {
        AppendResult(result, QString("The Suunto device holds these %1 waypoints already as the "
                                     "route named '%2', so they were not sent again.\n")
                                 .arg(waypoints.size())
                                 .arg(FromReceiverText(list->name)));
        return true;
    }
    // The new list holds only the waypoints that the receiver lacks, so that one that it holds
    // from an earlier upload, or in its point list, is not there twice. One that an earlier upload
    // left with another elevation takes the new one there.
    std::vector<HeldList> lists = ReadHeldLists(m_library, name.toStdString());
    WaypointPlan plan = PlanWaypoints(lists, waypoints, sentWithRoutes);
    WaypointList left;
    if (!FitInOneRoute(plan.fresh, left)) {
        AppendResult(result, "You called off the upload of the waypoints, and none was sent.\n");
        return true;
    }
    if (!SendChangedLists(m_library, lists)) return false;
    if (!plan.fresh.empty() && !SendRoute(m_library, name, plan.fresh)) return false;

    AppendResult(result, DescribeWaypointUpload(plan, name, left));
    return true;
}

bool CGpsSuuntoLink::OfferToClearRoutes() {
    const int count = GetCount(m_library, "GetRouteCount");
    if (count <= suunto::kMyPoints || !m_library.FindSymbol("DeleteRoute")) return true;
    const Answer answer =
        Ask({QString("There are currently %1 routes in the Suunto device.\n\nWould you like to "
                     "delete them before uploading these new routes?")
                 .arg(count - suunto::kMyPoints),
             "Clear existing routes from Suunto device?", Buttons::YesNoCancel, Icon::Question,
             Answer::No});
    if (answer != Answer::Yes) return answer == Answer::No;

    SetStatusMessage("Clearing old routes from Suunto. Please wait...");
    for (int route = count; route > suunto::kMyPoints; --route) {
        if (Call<suunto::DeleteRoute>(m_library, "DeleteRoute", route) == kFailure) break;
    }
    return true;
}

HeldRoutePlaces CGpsSuuntoLink::ReadHeldRoutePlaces() {
    HeldRoutePlaces places;
    const int count = GetCount(m_library, "GetRouteCount");
    for (int index = suunto::kMyPoints + 1; index <= count; ++index) {
        const std::optional<std::vector<suunto::RoutePoint>> points =
            ReadRoutePoints(m_library, index);
        if (!points) continue;
        std::vector<CGeoPoint>& route = places.emplace_back();
        for (const suunto::RoutePoint& point : *points) {
            route.push_back(
                MakePoint(point.latitude, point.longitude, point.elevation, kNoTime).position);
        }
    }
    return places;
}

bool CGpsSuuntoLink::UploadRoutes(bool activeOnly, QString* result) {
    if (!m_library.FindSymbol("PutRoute")) return false;
    const TransferScope scope;
    m_sentWithRoutes.clear();
    if (!OfferToClearRoutes()) {
        AppendResult(result, "You called off the upload of the routes, and none was sent.\n");
        return true;
    }
    // The routes go before the waypoints, so nothing went yet.
    const GpsRouteList chosen = ChooseRoutes(activeOnly);
    if (HasLongRoute(chosen) && !AgreesToLongRoutes(chosen, ReadHeldRoutePlaces())) {
        CallOff();
        return true;
    }

    const StatusScope status("Uploading routes to Suunto. Please wait...");
    RouteTally tally;
    const ReceiverNameSet heldNames = ReadHeldRouteNames(m_library);
    ReceiverNameSet given(heldNames.key_comp());
    for (const CKestGpsRoute* route : chosen) {
        PutRouteOfUpload(m_library, *route, heldNames, given, m_sentWithRoutes, tally);
    }
    AppendResult(result,
                 JoinUploadLines(
                     QString("%1 routes were successfully uploaded to Suunto.\n").arg(tally.sent),
                     tally.complete && tally.sent == 0,
                     DescribeRoutesSentAgain(tally.again) + DescribeHeldRoutes(tally.held) +
                         DescribeRenamed(tally.renamed, "route")) +
                     DescribeShortenedRoutes({}, tally.cut, RoomInARoute()) +
                     RoutesWithoutWaypointsLine(tally.empty));
    return tally.complete;
}

}  // namespace kest
