#pragma once

#include "platform/base/types.h"
#include "transfer/gps_data.h"

namespace kest {

/// Reads GPX 1.0 or 1.1. Extensions and elements of other namespaces are passed over, and so are
/// elevations and times that cannot be read. A point without a position is an error.
GpsReadResult ReadGpx(ByteSpan file);

}  // namespace kest
