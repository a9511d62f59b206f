#pragma once

// Renders an area of the map into a new quad of several levels, for a handheld. Both functions
// draw on a canvas of their own, show their progress, and may prompt for discs.

#include <optional>

#include "geo/geo_rect.h"
#include "geo/pixel.h"
#include "platform/base/types.h"

namespace kest {

class CKestView;

/// From the view's level down to 4, with the document's objects and without streets. False, with a
/// message if the view's level is too coarse, leaves no file at `path`.
bool CompileGpsMap(CKestView& view, const CGeoRect& area, const QString& mapName, const Path& path);

/// For the Palm and Pocket PC viewer: the levels that the preferences ask for, with elevations and
/// without objects.
std::optional<Bytes> CompileViewerQuad(CKestView& view, const CGeoRect& area, PixelSize tile);

}  // namespace kest
