#pragma once

// The messages that end an exchange with a Zephra.

#include "shell/zephra/zephra_map_transfer.h"
#include "transfer/import_report.h"

namespace kest {

struct ZephraKinds {
    bool waypoints = false;
    bool routes = false;
    bool tracks = false;  ///< Only imported.
    bool map = false;     ///< Only exported.

    bool HasObjects() const { return waypoints || routes || tracks; }
};

// `sendReport` is what the handheld said of the objects it was sent (ZephraGetSendReport).
void ReportZephraMap(MapTransferResult::Outcome outcome, const QString& sendReport);
void ReportZephraExport(const ZephraKinds& kinds, int objectCount, const QString& sendReport);
/// Says also why objects of the handheld are not on the map.
void ReportZephraImport(const ImportReport& report);

/// True when the user wants to check for an update that may mend it.
bool ReportZephraExportError(const QString& error);
bool ReportZephraImportError(const QString& error);

}  // namespace kest
