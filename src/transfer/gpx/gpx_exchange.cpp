#include "transfer/gpx/gpx_exchange.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "geo/distance.h"
#include "gps/link/receiver_symbols.h"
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

/// How much of a waypoint tells it from another. A receiver's own file is known by name and
/// place, for the unit writes the rest its own way; a file that an export wrote holds what the
/// export sent, and a waypoint that differs from it in anything else must go anew.
enum class Likeness { kNameAndPlace, kWhole };

/// GPX elevations have two decimals.
constexpr double kSameElevationMetres = 0.005;

bool IsSameBeyondPlace(const GpsRecord& one, const GpsRecord& other) {
    const bool sameElevation =
        one.elevationMetres.has_value() == other.elevationMetres.has_value() &&
        (!one.elevationMetres ||
         std::abs(*one.elevationMetres - *other.elevationMetres) <= kSameElevationMetres);
    return sameElevation && one.time == other.time && one.comment == other.comment &&
           one.symbol == other.symbol;
}

bool IsSame(const GpsRecord& one, const GpsRecord& other, uint32_t nearFeet, Likeness likeness) {
    return one.name == other.name && GetDistanceFeet(one.position, other.position) <= nearFeet &&
           (likeness == Likeness::kNameAndPlace || IsSameBeyondPlace(one, other));
}

bool IsSame(const GpsRouteRecord& one, const GpsRouteRecord& other, uint32_t nearFeet,
            Likeness likeness) {
    return one.name == other.name &&
           std::ranges::equal(one.points, other.points, [&](const auto& a, const auto& b) {
               return IsSame(a, b, nearFeet, likeness);
           });
}

/// Takes out of `items` those that `held` has, and returns how many.
template <class Item>
int LeaveOutHeld(std::vector<Item>& items, const std::vector<Item>& held, uint32_t nearFeet,
                 Likeness likeness) {
    return static_cast<int>(std::erase_if(items, [&](const Item& item) {
        return std::ranges::any_of(
            held, [&](const Item& each) { return IsSame(item, each, nearFeet, likeness); });
    }));
}

/// `earlier`, but those that `items` has under the same name, and then `items`.
template <class Item>
std::vector<Item> AfterEarlier(std::vector<Item> earlier, std::vector<Item>& items) {
    std::erase_if(earlier, [&](const Item& old) {
        return std::ranges::any_of(items, [&](const Item& item) { return item.name == old.name; });
    });
    std::ranges::move(items, std::back_inserter(earlier));
    return earlier;
}

}  // namespace

const GpxSymbolNames kGarminGpxSymbols = {GarminGpxSymbolName, SymbolNameFromReceiver};
const GpxSymbolNames kZephraGpxSymbols = {ZephraSymbolName, SymbolNameFromReceiver};

int CGpxExchange::ExportFromDocument(ExportScope scope, const QString& version) {
    const WaitCursor wait;
    GpsData data = CollectFromDocument(scope);
    // Symbols as the file names them, to be weighed against those of the earlier file.
    RenameSymbols(data, m_symbols.toFile);
    m_heldCounts = {};
    for (const auto& [held, likeness] :
         {std::pair(&m_held, Likeness::kNameAndPlace), std::pair(&m_earlier, Likeness::kWhole)}) {
        m_heldCounts.waypoints +=
            LeaveOutHeld(data.waypoints, held->waypoints, m_nearFeet, likeness);
        m_heldCounts.routes += LeaveOutHeld(data.routes, held->routes, m_nearFeet, likeness);
    }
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
    m_report = AddToDocument(read.data, kinds, read.leftOut);
    m_counts = m_report.imported;
    const int taken = m_report.imported.Total() + m_report.onlyListed.Total();
    if (taken > 0) m_report.settled = FinishImport();
    return taken;
}

}  // namespace kest
