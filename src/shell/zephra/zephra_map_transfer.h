#pragma once

#include <QString>

#include "geo/geo_rect.h"
#include "platform/base/types.h"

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
/// `folder`, where only the converted map stays.
MapTransferResult TransferMapToZephra(CKestView& view, const CGeoRect& area, const QString& name,
                                      const Path& folder);

}  // namespace kest
