#pragma once

// The Palm viewer wants its pictures as Palm OS bitmaps, each small enough for a database record,
// its symbols ready drawn, and photos as records of their own.

#include "handheld/palmbridge/package/map_package.h"
#include "handheld/palmbridge/package/palm_image.h"
#include "handheld/palmbridge/progress.h"

namespace kest::palmbridge {

struct PalmOptions {
    ColorType colors = ColorType::Colors256;
    Density density = Density::Standard;
    bool withElevation = true;
};

/// Turns a map document into a Palm package, a step for each tile. False when cancelled. After
/// that, or a CMiscException, `package` is half converted and of no use.
bool ConvertForPalm(CMapPackage& package, const PalmOptions& options, Progress& progress);

/// Whether the map has so many kinds of route that a Palm device will be slow with it.
bool HasManyRouteStyles(CMapPackage& package);

/// Turns a Palm package back into a map document. Its tiles stay Palm bitmaps.
void ConvertFromPalm(CMapPackage& package);

}  // namespace kest::palmbridge
