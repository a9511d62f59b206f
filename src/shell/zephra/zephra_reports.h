#pragma once

// The messages that end an exchange with a Zephra.

#include "shell/zephra/zephra_map_transfer.h"

namespace kest {

struct ZephraKinds {
    bool waypoints = false;
    bool routes = false;
    bool tracks = false;  ///< Only imported.
    bool map = false;     ///< Only exported.

    bool HasObjects() const { return waypoints || routes || tracks; }
};

void ReportZephraMap(MapTransferResult::Outcome outcome);
void ReportZephraExport(const ZephraKinds& kinds, int objectCount);
void ReportZephraImport(const ZephraKinds& kinds, int objectCount);

/// True when the user wants to check for an update that may mend it.
bool ReportZephraExportError(const QString& error);
bool ReportZephraImportError(const QString& error);

}  // namespace kest
