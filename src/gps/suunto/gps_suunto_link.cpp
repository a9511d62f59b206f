#include "gps/suunto/gps_suunto_link.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/kest_doc.h"
#include "document/objects/kest_gps_route.h"
#include "document/objects/kest_waypoint.h"
#include "gps/halvoren/receiver_names.h"
#include "gps/link/gps_importer.h"
#include "gps/link/transfer_support.h"
#include "gps/suunto/suunto_library.h"
#include "platform/base/ascii.h"
#include "platform/base/byte_reader.h"
#include "platform/base/clock.h"
#include "platform/base/folders.h"
#include "platform/base/settings.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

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

/// Which names of the receiver's routes count as the name of the route that is to be sent.
using NameMatch = bool (*)(std::string_view held, std::string_view sent);

bool SameName(std::string_view held, std::string_view sent) { return held == sent; }
bool AnyName(std::string_view /*held*/, std::string_view /*sent*/) { return true; }

/// The text of a name field, up to its zero.
std::string_view FieldText(const char (&field)[suunto::kNameSize]) {
    const std::string_view text(field, suunto::kNameSize);
    return text.substr(0, text.find('\0'));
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
    const CKestWaypoint* namesake =
        GetActiveDocument()->FindWaypoint(FromReceiverText(FieldText(held.name)).trimmed());
    return namesake && !SamePlace(held, MakeRoutePoint(*namesake, &ToReceiverName));
}

/// Whether the receiver's `held` is the point `sent`.
bool HoldsAs(const suunto::RoutePoint& held, const suunto::RoutePoint& sent) {
    return SamePoint(held, sent) || HeldUnderNamesake(held, sent);
}

/// The name of the route of these points that the receiver holds beside its point list under a
/// name that `matches` that of `header`; nothing if it holds none.
std::optional<std::string> FindHeldRoute(const SharedLibrary& library,
                                         const suunto::RouteHeader& header,
                                         const std::vector<suunto::RoutePoint>& points,
                                         NameMatch matches) {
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
            std::ranges::equal(heldPoints, points, HoldsAs)) {
            return std::string(FieldText(held.name));
        }
    }
    return std::nullopt;
}

enum class Put { kSent, kHeld, kFailed };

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

/// The name of the route that the receiver holds as `waypoints` would be sent under `name`, or
/// as an earlier upload sent them, under a name that `matches`; nothing if it holds none.
std::optional<std::string> FindSentRoute(const SharedLibrary& library, const QString& name,
                                         const WaypointList& waypoints, NameMatch matches) {
    for (const NameForm form : {&ToEarlierReceiverName, &ToReceiverName}) {
        const RouteRecords held = MakeRouteRecords(name, waypoints, form);
        if (std::optional<std::string> heldName =
                FindHeldRoute(library, held.header, held.points, matches)) {
            return heldName;
        }
    }
    return std::nullopt;
}

bool SendRoute(const SharedLibrary& library, const QString& name, const WaypointList& waypoints) {
    RouteRecords route = MakeRouteRecords(name, waypoints, &ToReceiverName);
    return Call<suunto::PutRoute>(library, "PutRoute", route.header, route.points.data()) == 0;
}

/// A route that the receiver holds as it would be sent, or as an earlier upload sent it, under a
/// name that `matches` its own, does not go again.
Put PutRoute(const SharedLibrary& library, const QString& name, const WaypointList& waypoints,
             NameMatch matches) {
    if (FindSentRoute(library, name, waypoints, matches)) return Put::kHeld;
    return SendRoute(library, name, waypoints) ? Put::kSent : Put::kFailed;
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

/// The points that the receiver holds as waypoints: those of its point list and of the routes in
/// which uploads of waypoints left them, named as `listName` is or after another day. A point of
/// one of the user's routes is no waypoint of the receiver's: it goes when the route does.
std::vector<suunto::RoutePoint> ReadHeldWaypoints(const SharedLibrary& library,
                                                  std::string_view listName) {
    std::vector<suunto::RoutePoint> held;
    const int count = GetCount(library, "GetRouteCount");
    for (int index = suunto::kMyPoints; index <= count; ++index) {
        suunto::RouteHeader header{};
        if (Call<suunto::GetRouteHeader>(library, "GetRouteHeader", index, &header) == kFailure ||
            header.pointCount <= 0 || header.pointCount > kMostPoints ||
            (index != suunto::kMyPoints && !WaypointListName(FieldText(header.name), listName))) {
            continue;
        }
        std::vector<suunto::RoutePoint> points(static_cast<size_t>(header.pointCount));
        if (Call<suunto::GetRoutePoints>(library, "GetRoutePoints", index, points.data()) !=
            kFailure) {
            held.insert(held.end(), points.begin(), points.end());
        }
    }
    return held;
}

/// Those of `waypoints` that the receiver holds nowhere in `held`, as they would be sent or as an
/// earlier upload sent them.
WaypointList LeaveOutHeldWaypoints(const std::vector<suunto::RoutePoint>& held,
                                   const WaypointList& waypoints) {
    const auto isHeld = [&](const CKestWaypoint* waypoint) {
        return std::ranges::any_of(
            std::array<NameForm, 2>{&ToEarlierReceiverName, &ToReceiverName}, [&](NameForm form) {
                const suunto::RoutePoint sent = MakeRoutePoint(*waypoint, form);
                return std::ranges::any_of(
                    held, [&](const suunto::RoutePoint& each) { return HoldsAs(each, sent); });
            });
    };
    WaypointList fresh;
    std::ranges::remove_copy_if(waypoints, std::back_inserter(fresh), isHeld);
    return fresh;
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
    suunto::RouteHeader header{};
    if (Call<suunto::GetRouteHeader>(m_library, "GetRouteHeader", index, &header) == kFailure ||
        header.pointCount > kMostPoints) {
        return kFailure;
    }
    if (header.pointCount <= 0) return 0;
    std::vector<suunto::RoutePoint> points(static_cast<size_t>(header.pointCount));
    if (Call<suunto::GetRoutePoints>(m_library, "GetRoutePoints", index, points.data()) ==
        kFailure) {
        return kFailure;
    }

    if (index != suunto::kMyPoints) importer.BeginRoute({});
    for (const suunto::RoutePoint& record : points) {
        // Route points carry no time, and the time of the download is not the waypoint's.
        GpsPoint point = MakePoint(record.latitude, record.longitude, record.elevation, kNoTime);
        point.name = FromReceiverText({record.name, suunto::kNameSize}).trimmed();
        importer.AddToRoute(importer.AddReceivedWaypoint(point));
    }
    return header.pointCount;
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
    AppendResult(result, total > 0
                             ? RoutesImportedLine(routes, waypoints) + RoutesAddedLine(importer)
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
    if (const std::optional<std::string> list =
            FindSentRoute(m_library, name, waypoints, WaypointListName)) {
        AppendResult(result, QString("The Suunto device holds these %1 waypoints already as the "
                                     "route named '%2', so they were not sent again.\n")
                                 .arg(waypoints.size())
                                 .arg(FromReceiverText(*list)));
        return true;
    }
    // The new list holds only the waypoints that the receiver lacks, so that one that it holds
    // from an earlier upload, or in its point list, is not there twice.
    const WaypointList fresh =
        LeaveOutHeldWaypoints(ReadHeldWaypoints(m_library, name.toStdString()), waypoints);
    const QString held = DescribeHeldWaypoints(std::ssize(waypoints) - std::ssize(fresh));
    if (fresh.empty()) {
        AppendResult(result, held);
        return true;
    }
    if (!SendRoute(m_library, name, fresh)) return false;
    AppendResult(result, QString("%1 waypoints were successfully uploaded to Suunto device as a "
                                 "route named '%2'.\n")
                                 .arg(fresh.size())
                                 .arg(name) +
                             held);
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

bool CGpsSuuntoLink::UploadRoutes(bool activeOnly, QString* result) {
    if (!m_library.FindSymbol("PutRoute")) return false;
    const TransferScope scope;
    if (!OfferToClearRoutes()) {
        AppendResult(result, "You called off the upload of the routes, and none was sent.\n");
        return true;
    }

    const StatusScope status("Uploading routes to Suunto. Please wait...");
    int sent = 0;
    int held = 0;
    bool complete = true;
    // The device would not know a route without points.
    QStringList empty;
    for (const CKestGpsRoute* route : ChooseRoutes(activeOnly)) {
        const WaypointList waypoints = route->GetWaypoints();
        if (waypoints.empty()) {
            empty << route->GetDisplayName();
            continue;
        }
        // Routes read from a Suunto come without their names, so one that has no name of its own
        // is held already wherever the receiver has its points.
        switch (PutRoute(m_library, route->GetDisplayName(), waypoints,
                         route->m_strName.isEmpty() ? AnyName : SameName)) {
        case Put::kSent:
            ++sent;
            break;
        case Put::kHeld:
            ++held;
            break;
        case Put::kFailed:
            complete = false;
            break;
        }
    }
    AppendResult(result, JoinUploadLines(
                             QString("%1 routes were successfully uploaded to Suunto.\n").arg(sent),
                             complete && sent == 0, DescribeHeldRoutes(held)) +
                             RoutesWithoutWaypointsLine(empty));
    return complete;
}

}  // namespace kest
