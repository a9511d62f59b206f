#pragma once

#include <QStringList>

namespace kest {

class CKestDoc;

/// The region's levels for a drop-down list, from level 1 on: "4 of 5, 1:100,000".
QStringList ListLevelChoices(const CKestDoc& doc);

}  // namespace kest
