#pragma once

#include <QString>

#include "platform/base/types.h"

namespace kest {

class CCatalogManager;

/// The folder with an area's place-name files: in the data folders, or else on a disc, which it
/// may ask for. Empty if there is none.
Path FindSearchFolder(CCatalogManager& catalogs, const QString& areaCode);

}  // namespace kest
