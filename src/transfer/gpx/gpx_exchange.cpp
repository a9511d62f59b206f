#include "transfer/gpx/gpx_exchange.h"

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

}  // namespace

const GpxSymbolNames kGarminGpxSymbols = {GarminGpxSymbolName, SymbolNameFromReceiver};
const GpxSymbolNames kZephraGpxSymbols = {ZephraSymbolName, SymbolNameFromReceiver};

int CGpxExchange::ExportFromDocument(ExportScope scope, const QString& version) {
    const WaitCursor wait;
    GpsData data = CollectFromDocument(scope);
    RenameSymbols(data, m_symbols.toFile);
    m_counts = CountObjects(data);
    if (m_counts.Total() == 0) return 0;
    if (!WriteTransferFile(m_path, BytesOf(WriteGpx(data, version)), m_error)) return kFailed;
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
