#pragma once

// The bytes of a catalog file (docs/formats/catalog.md).

#include <memory>

#include "mapdata/catalog_branch.h"
#include "platform/base/types.h"

namespace kest {

/// The first drive of a catalog with everything below it. Null for bytes that are damaged, or
/// whose names would lead a path out of that drive's folders.
std::unique_ptr<CatalogBranch> ParseCatalog(ByteSpan bytes);

/// A catalog of all the drives below `root`.
Bytes StoreCatalog(const CatalogBranch& root);

}  // namespace kest
