/*
 * Derives the whole units per pixel of a level from its tile's size in units and in pixels; the
 * pixels are settled first, magnification included, because both ratios divide by them.
 */
#include "views/canvas/map_scale.h"

#include <algorithm>

#include "document/kest_doc.h"
#include "geo/distance.h"

namespace kest {
namespace {

int UnitsPerPixel(double tileUnits, int tilePixels) {
    // Rounds up, so 1000 units over 300 pixels give 4, and the tile then spans 250 pixels. The
    // inner limit prevents division by zero, the outer keeps the result usable as a divisor.
    return std::max(1, CeilToInt(tileUnits / std::max(1, tilePixels)));
}

}  // namespace

MapScale MapScale::ForLevel(const CKestDoc& doc, int level, CGeoPoint center,
                            double magnification) {
    const double unitsX = doc.GetTileSize(level, true);
    const double unitsY = doc.GetTileSize(level, false);
    int pixelsX = doc.GetTilePixels(level, true);
    int pixelsY = doc.GetTilePixels(level, false);

    // A level that fixes only one side takes the other from the shape of the ground at the centre.
    if (pixelsX < 1 || pixelsY < 1) {
        const int destScale = doc.m_aLevels.at(level).destScale;
        const double aspect =
            unitsX / unitsY * GetMapScaleX(center, destScale) / GetMapScaleY(center, destScale);
        if (pixelsX < 1) {
            pixelsX = RoundToInt(pixelsY * aspect);
        } else {
            pixelsY = RoundToInt(pixelsX / aspect);
        }
    }
    // Magnifying 300 pixels by 2 gives 600, which lowers those 4 units per pixel to 2.
    const PixelSize tile(SaturateTo<int>(pixelsX * magnification),
                         SaturateTo<int>(pixelsY * magnification));
    return {level, UnitsPerPixel(unitsX, tile.width()), UnitsPerPixel(unitsY, tile.height()), tile,
            magnification};
}

}  // namespace kest
