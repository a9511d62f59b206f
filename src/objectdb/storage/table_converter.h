#pragma once

#include "objectdb/base/status.h"

namespace kest::orbisdb {

class hlvCEdbTable;
struct StoredSchema;

/// Replaces a stored table whose fields differ from its layout by a copy in the new shape, all or
/// nothing. Values follow their field's name; a field that is new gets its default. The records
/// get new object ids, which are passed on to the children that hold the old ones.
///
/// kErrConversionFailed for a value that does not convert, and for a table of the handheld or of a
/// plug-in, neither of which can be replaced.
Status ConvertTable(hlvCEdbTable& table, const StoredSchema& stored);

}  // namespace kest::orbisdb
