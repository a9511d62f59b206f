#pragma once

#include <QString>
#include <QStringList>

#include "platform/base/types.h"

namespace kest {

class CKestDoc;

/// The bytes of `document` as a file called `fileName`. With `withMapData` it is the package for
/// the handheld map viewer: the maps of the print/export area, and only what shows on them.
/// Maps that could not be compiled are left out after a notice, and the rest is written.
/// `lossyTexts`, if given, receives the names and texts whose letters the file cannot hold, which
/// it has as "?".
Bytes WriteDocument(CKestDoc& document, const QString& fileName, bool withMapData,
                    QStringList* lossyTexts = nullptr);

}  // namespace kest
