/*
 * Darkens parts of a loaded image in place, for relief and for areas without quads. Both jobs turn
 * geographic units into pixels through Scale, so equal units in the same image fall on the same
 * pixel. Relief resamples the tile's shades to the overlap and multiplies the colours row by row.
 * Dimming asks the catalog about a grid of cells and joins neighbouring unmapped ones into runs
 * before it lowers their brightness.
 */
#include "imaging/resize.h"
#include "imaging/tone.h"
#include "mapdata/catalog_tree.h"
#include "mapdata/elevation_tile.h"
#include "mapdata/map_image.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr int kShadeBits = 15;
constexpr int kDimming = -48;
constexpr int64_t kDimCell = kUnitsPerDegree / 8;

/// Converts between units and pixels along one axis of a picture.
struct Scale {
    int64_t origin;
    int64_t extent;
    int pixels;

    // Rounds to a whole pixel, while the two below keep fractions. With origin 1000, extent 500
    // and 200 pixels, unit 1100 is pixel 40. An extent of 0 would divide by zero, so callers rule
    // out empty bounds first.
    int ToPixel(int64_t unit) const { return RoundToInt(1.0 * (unit - origin) * pixels / extent); }
    double ToUnit(int pixel) const { return origin + 1.0 * pixel * extent / pixels; }
    double ToPosition(double unit) const { return (unit - origin) * pixels / extent; }
};

Scale Across(const CGeoRect& bounds, int pixels) { return {bounds.left, bounds.Width(), pixels}; }
Scale Down(const CGeoRect& bounds, int pixels) { return {bounds.top, bounds.Height(), pixels}; }

/// Of a full 1 << kShadeBits, what each step of shade below 255 takes away.
int ShadeStep(int intensity) {
    // An intensity other than 0 or 2 is read as 1. Even the largest step keeps the factor
    // positive: 64 * 255 is 16320 of 32768, so the darkest shade leaves about half the brightness.
    constexpr int kSteps[] = {32, 48, 64};
    return kSteps[intensity == 0 || intensity == 2 ? intensity : 1];
}

template <int Bytes>
void ShadeRow(uint8_t* pixel, const uint8_t* shades, int count, int step) {
    for (int x = 0; x < count; ++x, pixel += Bytes) {
        // Shade 255 changes nothing. With step 48 and shade 155 the factor is 32768 - 4800 =
        // 27968, and a colour value of 200 becomes 171.
        const int factor = (1 << kShadeBits) - step * (255 - shades[x]);
        // Three bytes are scaled even where a pixel has four, so the fourth stays as it is.
        for (int c = 0; c < 3; ++c)
            pixel[c] = (pixel[c] * factor + (1 << (kShadeBits - 1))) >> kShadeBits;
    }
}

// Rounding down, not towards zero, puts the start at or before `unit` for negative units too.
int64_t CellStart(int32_t unit) { return FloorDiv(unit, kDimCell) * kDimCell; }

}  // namespace

void CMapImage::ApplyRelief(const CElevationTile* tile) {
    ApplyRelief(tile, Prefs().ShadeIntensity);
}

void CMapImage::ApplyRelief(const CElevationTile* tile, int intensity) {
    // The bytes of an indexed image are palette numbers, and scaling them would pick other colours
    // instead of darker ones.
    if (!IsLoaded() || image.IsIndexed() || !tile || !tile->HasRelief()) return;
    const CGeoRect overlap = bounds.Intersected(tile->bounds);
    if (overlap.IsEmpty()) return;

    const Scale across = Across(bounds, image.Width());
    const Scale down = Down(bounds, image.Height());
    const ImageArea area{across.ToPixel(overlap.left), down.ToPixel(overlap.top),
                         across.ToPixel(overlap.right), down.ToPixel(overlap.bottom)};

    // The tile's edges run through the centres of its outer posts. Keeping the fractions makes the
    // shading of neighbouring tiles meet.
    const Scale postsAcross = Across(tile->bounds, tile->width - 1);
    const Scale postsDown = Down(tile->bounds, tile->height - 1);
    // The window is worked out from the rounded pixel edges, not from the overlap, so shades and
    // pixels line up. The half turns post numbers into positions between pixel edges: five posts
    // span 0 to 4, which becomes 0.5 to 4.5.
    const SourceWindow window{postsAcross.ToPosition(across.ToUnit(area.left)) + 0.5,
                              postsDown.ToPosition(down.ToUnit(area.top)) + 0.5,
                              postsAcross.ToPosition(across.ToUnit(area.right)) + 0.5,
                              postsDown.ToPosition(down.ToUnit(area.bottom)) + 0.5};
    RasterImage shades;
    if (Failed(shades.Allocate(area.Width(), area.Height(), 8)) ||
        Failed(Resize(tile->relief, window, shades, ResizeMode::Smooth))) {
        return;
    }
    // Indexed images were turned away above, so what is not 24 bits is taken as four bytes a
    // pixel.
    const auto shadeRow = image.BitsPerPixel() == 24 ? ShadeRow<3> : ShadeRow<4>;
    const int step = ShadeStep(intensity);
    for (int y = 0; y < area.Height(); ++y) {
        shadeRow(image.At(area.left, area.top + y), shades.Row(y), area.Width(), step);
    }
}

void CMapImage::DimUnavailableAreas(const CCatalogTree& catalog, int level) {
    if (!IsLoaded() || level <= 0 || bounds.IsEmpty()) return;
    const Scale across = Across(bounds, image.Width());
    const Scale down = Down(bounds, image.Height());
    const auto isMapped = [&](int64_t west, int64_t north) {
        const CGeoPoint centre(west + kDimCell / 2, north + kDimCell / 2);
        return catalog.FindLeafInRect(CGeoRect::FromPoint(centre), LevelFlag(level)) != nullptr;
    };
    const auto dim = [&](int64_t west, int64_t east, int64_t north) {
        // Two mapped cells side by side leave an empty run between them.
        if (west == east) return;
        const ScopedArea cells(image, {across.ToPixel(west), down.ToPixel(north),
                                       across.ToPixel(east), down.ToPixel(north + kDimCell)});
        ChangeBrightness(image, kDimming);
    };

    for (int64_t north = CellStart(bounds.top); north < bounds.bottom; north += kDimCell) {
        int64_t west = CellStart(bounds.left);
        // Start of the current run of unmapped cells. If only the third of five cells is mapped,
        // cells one and two are dimmed together, then four and five after the loop.
        int64_t unmappedFrom = west;
        for (; west < bounds.right; west += kDimCell) {
            if (!isMapped(west, north)) continue;
            dim(unmappedFrom, west, north);
            unmappedFrom = west + kDimCell;
        }
        dim(unmappedFrom, west, north);
    }
}

}  // namespace kest
