#pragma once

#include <optional>
#include <vector>

#include "geo/geo_rect.h"
#include "geo/pixel.h"
#include "mapdata/map_image.h"
#include "views/canvas/rect_list.h"

namespace kest {

class CElevationTile;
class CMapCanvas;
class CQuadReader;

/// A tile of a quad of which something is to be drawn. Rectangles are in client pixels.
struct QuadTile {
    int column;
    int row;
    PixelRect rect;
    CRectList parts;
    bool drawn = false;
};

/// The tiles of the quad that `reader` reads, shown at `quadRect`, that meet `output`, each with
/// all its parts that are `pending`, also those beyond the output, but none that are `reserved`
/// or in the quad's gaps.
std::vector<QuadTile> FindQuadTiles(const CMapCanvas& canvas, const CQuadReader& reader,
                                    const PixelRect& quadRect, const PixelRect& output,
                                    const CRectList& pending, const CRectList& reserved);
/// Where the quad that `reader` reads has no map, in client pixels.
CRectList GetQuadGaps(const CMapCanvas& canvas, const CQuadReader& reader);

/// What a tile's picture is made of, taken on the thread that owns the canvas.
struct TilePictureRequest {
    int column;
    int row;
    PixelSize size;
    CGeoRect bounds;
    int bitsPerPixel;
    /// The preference ShadeIntensity.
    int reliefIntensity;
};

/// The tile decoded at its size, with the relief of `elevations` (which may be null) unless the
/// quad carries its own; empty when it cannot be read. Runs on any thread.
std::optional<CMapImage> MakeTilePicture(const CQuadReader& reader,
                                         const TilePictureRequest& request,
                                         const CElevationTile* elevations);

}  // namespace kest
