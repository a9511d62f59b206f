#include "transfer/gpx/gpx_exchange.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string_view>
#include <unordered_set>

#include "geo/distance.h"
#include "gps/link/receiver_symbols.h"
#include "platform/base/ascii.h"
#include "platform/services/input_check.h"
#include "platform/services/qt_text.h"
#include "platform/services/status.h"
#include "transfer/gpx/gpx_reader.h"
#include "transfer/gpx/gpx_writer.h"
#include "transfer/transfer_file.h"

namespace kest {
namespace {

void RenameSymbols(GpsData& data, QString (*rename)(const QString&)) {
    if (!rename) return;
    const auto renameAll = [&](std::vector<GpsRecord>& points) {
        for (GpsRecord& point : points) point.symbol = rename(point.symbol);
    };
    renameAll(data.waypoints);
    for (GpsRouteRecord& route : data.routes) renameAll(route.points);
}

/// How much of a waypoint tells it from another. A receiver's own file is weighed in what the
/// unit keeps of a waypoint, its elevation, comment and symbol, but not in its time, which the
/// unit gives its own way; a file that an export wrote holds what the export sent, and a waypoint
/// that differs from it in anything, time included, must go anew.
enum class Likeness { kKeptByUnit, kWhole };

/// GPX elevations have two decimals.
constexpr double kSameElevationMetres = 0.005;

/// The names that the held file gives some of the document's waypoints, by the document's name.
using HeldNames = std::map<QString, QString>;

/// How the document's waypoints and routes are weighed against those of one file.
struct Weighing {
    uint32_t nearFeet = 0;
    Likeness likeness = Likeness::kKeptByUnit;
    HeldNames heldNames;
    /// The file's symbol names as the document takes them back, so that two names of one symbol,
    /// such as those of the unit's own file, count as the same; null where the file uses the
    /// document's names.
    QString (*symbolFromFile)(const QString&) = nullptr;

    const QString& AsHeld(const QString& name) const {
        const auto found = heldNames.find(name);
        return found == heldNames.end() ? name : found->second;
    }
};

bool IsNear(const GpsRecord& one, const GpsRecord& other, uint32_t nearFeet) {
    return GetDistanceFeet(one.position, other.position) <= nearFeet;
}

bool IsSameName(const QString& one, const QString& other) {
    return one.trimmed().compare(other.trimmed(), Qt::CaseInsensitive) == 0;
}

/// `name` as a file gives it back, for its reader drops the blanks around a name.
QString AsReadBack(const QString& name) {
    const QByteArray bytes = name.toUtf8();
    return QString::fromUtf8(Trim(std::string_view(bytes.constData(), bytes.size())));
}

/// A waypoint of the unit's whose name the document gives a waypoint elsewhere came into the
/// document under a name that the user chose for it at the clash question, on its spot. Such a
/// waypoint is the unit's own, and sending it would put a copy beside it. So would one of the
/// document's on its spot under its name in other letters (the map's Summit on the unit's SUMMIT),
/// which the unit keeps beside its own, while a read takes the unit's for the map's.
HeldNames FindHeldNames(const std::vector<GpsRecord>& document, const std::vector<GpsRecord>& held,
                        uint32_t nearFeet) {
    HeldNames names;
    for (const GpsRecord& unit : held) {
        const auto namesake = [&](const GpsRecord& each) {
            return IsSameName(each.name, unit.name);
        };
        const auto here = [&](const GpsRecord& each) { return IsNear(each, unit, nearFeet); };
        const auto namesakeHere = std::ranges::find_if(
            document, [&](const GpsRecord& each) { return namesake(each) && here(each); });
        if (namesakeHere != document.end()) {
            if (AsReadBack(namesakeHere->name) != unit.name)
                names.emplace(namesakeHere->name, unit.name);
            continue;
        }
        if (std::ranges::none_of(document, namesake)) continue;
        const auto onSpot = std::ranges::find_if(document, [&](const GpsRecord& each) {
            return here(each) && !names.contains(each.name);
        });
        if (onSpot != document.end()) names.emplace(onSpot->name, unit.name);
    }
    return names;
}

/// Whether the document's `waypoint` has no elevation, comment or symbol, as a route point of a
/// file has: it has nothing to give the unit's waypoint on its spot, which keeps its own.
bool HasNothingToGive(const GpsRecord& waypoint) {
    return !waypoint.elevationMetres && waypoint.comment.isEmpty() && waypoint.symbol.isEmpty();
}

/// Whether the file holds `one`, as the document sends it, with what `other` has beyond its name
/// and place.
bool IsSameBeyondPlace(const GpsRecord& one, const GpsRecord& other, const Weighing& weighing) {
    if (weighing.likeness == Likeness::kKeptByUnit && HasNothingToGive(one)) return true;
    const bool sameElevation =
        one.elevationMetres.has_value() == other.elevationMetres.has_value() &&
        (!one.elevationMetres ||
         std::abs(*one.elevationMetres - *other.elevationMetres) <= kSameElevationMetres);
    const auto symbolOf = [&](const QString& name) {
        return weighing.symbolFromFile ? weighing.symbolFromFile(name) : AsReadBack(name);
    };
    return sameElevation && AsReadBack(one.comment) == other.comment &&
           symbolOf(one.symbol) == symbolOf(other.symbol) &&
           (weighing.likeness == Likeness::kKeptByUnit || one.time == other.time);
}

bool IsSame(const GpsRecord& one, const GpsRecord& other, const Weighing& weighing) {
    return AsReadBack(weighing.AsHeld(one.name)) == other.name &&
           IsNear(one, other, weighing.nearFeet) && IsSameBeyondPlace(one, other, weighing);
}

/// Whether `one`, a point of one of the document's routes, is `other`, a point of a route of the
/// unit's own file, in other letters. A read takes the unit's point for the document's waypoint
/// of that name in any letter case on its spot, so the unit's route comes into the document
/// through the document's spelling and is the unit's all the same. A file that an export wrote
/// holds the names that it sent, and another spelling there is the user's edit.
bool IsUnitsPointInOtherLetters(const GpsRecord& one, const GpsRecord& other,
                                const Weighing& weighing) {
    return weighing.likeness == Likeness::kKeptByUnit &&
           IsSameName(weighing.AsHeld(one.name), other.name) &&
           IsNear(one, other, weighing.nearFeet) && IsSameBeyondPlace(one, other, weighing);
}

bool IsSame(const GpsRouteRecord& one, const GpsRouteRecord& other, const Weighing& weighing) {
    return AsReadBack(one.name) == other.name &&
           std::ranges::equal(one.points, other.points, [&](const auto& a, const auto& b) {
               return IsSame(a, b, weighing) || IsUnitsPointInOtherLetters(a, b, weighing);
           });
}

/// What a Zephra's file gives its own points of interest as their symbol: the maker's name. They
/// have no time there, and the file gives them the moment that it was written.
constexpr char kZephraPointOfInterest[] = "Halvoren";

/// The handheld keeps one waypoint of a name, and writes one that a route holds only as that
/// route's point, so an import of waypoints without their routes takes them from there.
void SettleZephraFile(GpsData& data, const ImportKinds& kinds) {
    for (GpsRecord& waypoint : data.waypoints) {
        if (waypoint.symbol != kZephraPointOfInterest) continue;
        waypoint.time = 0;
        waypoint.symbol.clear();
    }
    if (!kinds.waypoints || kinds.routes) return;
    std::unordered_set<QString> names;
    for (const GpsRecord& waypoint : data.waypoints) names.insert(waypoint.name);
    for (const GpsRouteRecord& route : data.routes) {
        for (const GpsRecord& point : route.points) {
            if (names.insert(point.name).second) data.waypoints.push_back(point);
        }
    }
}

/// Takes out of `items` those that `held` has, and returns how many.
template <class Item>
int LeaveOutHeld(std::vector<Item>& items, const std::vector<Item>& held,
                 const Weighing& weighing) {
    return static_cast<int>(std::erase_if(items, [&](const Item& item) {
        return std::ranges::any_of(held,
                                   [&](const Item& each) { return IsSame(item, each, weighing); });
    }));
}

/// Renames the waypoints and route points of `data` named `from`.
void Rename(GpsData& data, const QString& from, const QString& to) {
    const auto rename = [&](GpsRecord& point) {
        if (point.name == from) point.name = to;
    };
    std::ranges::for_each(data.waypoints, rename);
    for (GpsRouteRecord& route : data.routes) std::ranges::for_each(route.points, rename);
}

/// Gives the waypoints of a receiver's file, and the points of its routes, the names under which
/// the document holds them on their spots (FindHeldNames).
void TakeDocumentNames(GpsData& data, uint32_t nearFeet) {
    // A Zephra writes a waypoint that a route holds only as that route's point.
    std::vector<GpsRecord> held = data.waypoints;
    for (const GpsRouteRecord& route : data.routes)
        std::ranges::copy(route.points, std::back_inserter(held));
    const HeldNames names =
        FindHeldNames(CollectFromDocument(ExportScope::AllWaypoints).waypoints, held, nearFeet);
    for (const auto& [documentName, unitName] : names) Rename(data, unitName, documentName);
}

/// The other way: a unit's waypoint that the document knows under a name of the user's goes to
/// the unit under the unit's name, so that an edit of it takes the place of the unit's copy rather
/// than going beside it as a second waypoint on the spot. Where another of the document's
/// waypoints has that very name, it keeps the document's name: the file holds a name once.
void GiveHeldNames(GpsData& data, const HeldNames& names, const std::vector<GpsRecord>& document) {
    for (const auto& [documentName, unitName] : names) {
        const bool taken = std::ranges::any_of(
            document, [&](const GpsRecord& each) { return AsReadBack(each.name) == unitName; });
        if (!taken) Rename(data, documentName, unitName);
    }
}

/// The waypoint that `held` has under the name of `waypoint` at its place, or the end of `held`.
auto FindOnItsSpot(const std::vector<GpsRecord>& held, const GpsRecord& waypoint,
                   const Weighing& weighing) {
    return std::ranges::find_if(held, [&](const GpsRecord& each) {
        return AsReadBack(weighing.AsHeld(waypoint.name)) == each.name &&
               IsNear(waypoint, each, weighing.nearFeet);
    });
}

/// Whether `held` has `waypoint` under its name at its place. After LeaveOutHeld, such a one has
/// other details, and the export sends it again in place of that copy.
bool HoldsOnItsSpot(const std::vector<GpsRecord>& held, const GpsRecord& waypoint,
                    const Weighing& weighing) {
    return FindOnItsSpot(held, waypoint, weighing) != held.end();
}

/// A point of the document's routes with nothing to give goes with the details of the unit's
/// waypoint on its spot, so that a route through that waypoint leaves the unit what it has. Where
/// an earlier export, in the `sent` file, gave that waypoint anew, its copy there took the place
/// of the unit's own, and the point goes with that copy's details. A point without a time takes
/// its time too. A waypoint of the document with nothing to give, or a route point, on the spot
/// of one that an earlier export sent takes that copy's details as well: the unit holds them, and
/// a bare copy sent in its place would leave it with no elevation or comment.
void GiveUnitsDetails(GpsData& data, const std::vector<GpsRecord>& held,
                      const std::vector<GpsRecord>& sent, const Weighing& weighing) {
    const auto give = [&](GpsRecord& point, bool fromUnit) {
        if (!HasNothingToGive(point)) return;
        const auto unit = FindOnItsSpot(held, point, weighing);
        const auto resent = FindOnItsSpot(sent, point, weighing);
        const GpsRecord* details = resent != sent.end()             ? &*resent
                                   : fromUnit && unit != held.end() ? &*unit
                                                                    : nullptr;
        if (!details) return;
        point.elevationMetres = details->elevationMetres;
        point.comment = details->comment;
        point.symbol = details->symbol;
        if (point.time == 0) point.time = details->time;
    };
    for (GpsRecord& waypoint : data.waypoints) give(waypoint, false);
    for (GpsRouteRecord& route : data.routes) {
        for (GpsRecord& point : route.points) give(point, true);
    }
}

/// `earlier`, but those that `items` has under the same name, and then `items`.
template <class Item>
std::vector<Item> AfterEarlier(std::vector<Item> earlier, std::vector<Item>& items) {
    std::erase_if(earlier, [&](const Item& old) {
        return std::ranges::any_of(
            items, [&](const Item& item) { return AsReadBack(item.name) == old.name; });
    });
    std::ranges::move(items, std::back_inserter(earlier));
    return earlier;
}

}  // namespace

const GpxSymbolNames kGarminGpxSymbols = {GarminGpxSymbolName, SymbolNameFromReceiver};
const GpxSymbolNames kZephraGpxSymbols = {ZephraSymbolName, SymbolNameFromReceiver,
                                          SettleZephraFile, true};

int CGpxExchange::ExportFromDocument(ExportScope scope, const QString& version) {
    const WaitCursor wait;
    GpsData data = CollectFromDocument(scope);
    if (m_symbols.namesRoutes) {
        for (GpsRouteRecord& route : data.routes) {
            if (route.name.isEmpty() && !route.points.empty())
                route.name = route.points.front().name + " TO " + route.points.back().name;
        }
    }
    // Symbols as the file names them, to be weighed against those of the earlier file.
    RenameSymbols(data, m_symbols.toFile);
    m_heldCounts = {};
    const std::vector<GpsRecord> document =
        CollectFromDocument(ExportScope::AllWaypoints).waypoints;
    const Weighing unitsOwn{m_nearFeet, Likeness::kKeptByUnit,
                            FindHeldNames(document, m_held.waypoints, m_nearFeet),
                            m_symbols.fromFile};
    GiveHeldNames(data, unitsOwn.heldNames, document);
    GiveUnitsDetails(data, m_held.waypoints, m_earlier.waypoints, unitsOwn);
    const Weighing earlier{m_nearFeet, Likeness::kWhole, {}, m_symbols.fromFile};
    for (const auto& [held, weighing] : {std::pair(&m_held, &unitsOwn), {&m_earlier, &earlier}}) {
        m_heldCounts.waypoints += LeaveOutHeld(data.waypoints, held->waypoints, *weighing);
        m_heldCounts.routes += LeaveOutHeld(data.routes, held->routes, *weighing);
    }
    m_sentAgain = static_cast<int>(std::ranges::count_if(data.waypoints, [&](const auto& each) {
        return HoldsOnItsSpot(m_held.waypoints, each, unitsOwn) ||
               HoldsOnItsSpot(m_earlier.waypoints, each, earlier);
    }));
    m_counts = CountObjects(data);
    if (m_counts.Total() == 0) return 0;
    GpsData file;
    file.waypoints = AfterEarlier(m_earlier.waypoints, data.waypoints);
    file.routes = AfterEarlier(m_earlier.routes, data.routes);
    if (!WriteTransferFile(m_path, BytesOf(WriteGpx(file, version)), m_error)) return kFailed;
    return m_counts.Total();
}

int CGpxExchange::ExportFromDocument(bool waypoints, bool routes, const QString& version) {
    m_counts = {};
    if (waypoints && routes) return ExportFromDocument(ExportScope::Everything, version);
    if (waypoints) return ExportFromDocument(ExportScope::AllWaypoints, version);
    return routes ? ExportFromDocument(ExportScope::AllRoutes, version) : 0;
}

int CGpxExchange::ImportToDocument(const ImportKinds& kinds) {
    const WaitCursor wait;
    const BackgroundHold hold;
    const ScopedStatus status("Reading GPX file...");
    m_counts = {};
    m_report = {};
    std::optional<GpsReadResult> file = ReadGpxTransferFile(m_path, m_error);
    if (!file) return kFailed;
    GpsReadResult& read = *file;
    RenameSymbols(read.data, m_symbols.fromFile);
    if (!read.Ok()) {
        m_error = DescribeUnreadable(FromPath(m_path), read.error);
        return kFailed;
    }
    if (m_receiversOwn) TakeDocumentNames(read.data, m_nearFeet);
    if (m_symbols.settle) m_symbols.settle(read.data, kinds);
    m_report = AddToDocument(read.data, kinds, read.leftOut);
    const int taken = m_report.imported.Total() + m_report.onlyListed.Total();
    if (taken > 0) FinishImport(m_report);
    m_counts = m_report.imported;
    return m_report.imported.Total() + m_report.onlyListed.Total();
}

}  // namespace kest
