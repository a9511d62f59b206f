#pragma once

// The messages that end an exchange with a Zephra.

#include "shell/zephra/zephra_map_transfer.h"
#include "transfer/import_report.h"
#include "transfer/receiver/zephra_gateway.h"

namespace kest {

struct ZephraKinds {
    bool waypoints = false;
    bool routes = false;
    bool tracks = false;  ///< Only imported.
    bool map = false;     ///< Only exported.

    bool HasObjects() const { return waypoints || routes || tracks; }
};

// `sent` is what the handheld did with the objects it was sent; empty when none were.
void ReportZephraMap(MapTransferResult::Outcome outcome, const ZephraSendOutcome& sent);
void ReportZephraExport(const ZephraKinds& kinds, int objectCount, const ZephraSendOutcome& sent);
/// Says also why objects of the handheld are not on the map.
void ReportZephraImport(const ImportReport& report);

/// True when the user wants to check for an update that may mend it.
bool ReportZephraExportError(const QString& error);
bool ReportZephraImportError(const QString& error);

}  // namespace kest
