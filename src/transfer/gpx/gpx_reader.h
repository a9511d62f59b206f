#pragma once

#include <optional>

#include "platform/base/types.h"
#include "transfer/gps_data.h"

namespace kest {

/// Reads GPX 1.0 or 1.1. Extensions and elements of other namespaces are passed over, and so are
/// elevations and times that cannot be read. A point without a latitude or longitude is an error;
/// one whose position lies outside the world or is no number is left out and counted.
GpsReadResult ReadGpx(ByteSpan file);
/// The same for the file at `path`, which goes straight into the parser's buffer, so that a large
/// file is held and copied once rather than twice. Nullopt when the file cannot be read, with
/// `errno` and the last error as ReadWholeFile leaves them.
std::optional<GpsReadResult> ReadGpxFile(const Path& path);

}  // namespace kest
