#pragma once

#include <QString>
#include <optional>

#include "geo/geo_rect.h"
#include "platform/base/types.h"
#include "platform/services/status.h"

namespace kest {

class CKestView;

struct MapTransferResult {
    enum Outcome {
        kTransferred,
        kUnconfirmed,  ///< The handheld lists it with another size.
        kNotConverted,
        kDeclined,  ///< The user kept the map of that name.
        kError,
    };

    Outcome outcome = kError;
    QString error;
};

/// Why `name` cannot name a map on the handheld; empty if it can.
QString CheckZephraMapName(const QString& name);

/// Connects, asks before a map is replaced, then compiles, converts and sends `area`. It works in
/// `folder`, where only the converted map stays. `progress` is the export's: it takes one step once
/// the handheld answers, and is ended before the compilation shows progress of its own.
MapTransferResult TransferMapToZephra(CKestView& view, const CGeoRect& area, const QString& name,
                                      const Path& folder, std::optional<ScopedProgress>& progress);

}  // namespace kest
