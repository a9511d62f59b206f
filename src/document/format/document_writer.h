#pragma once

#include <QString>

#include "platform/base/types.h"

namespace kest {

class CKestDoc;

/// The bytes of `document` as a file called `fileName`. With `withMapData` it is the package for
/// the handheld map viewer: the maps of the print/export area, and only what shows on them.
/// Empty when the map data could not be compiled.
Bytes WriteDocument(CKestDoc& document, const QString& fileName, bool withMapData);

}  // namespace kest
