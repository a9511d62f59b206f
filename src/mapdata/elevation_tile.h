#pragma once

#include "geo/geo_rect.h"
#include "imaging/raster_image.h"

namespace kest {

class CQuadReader;

/// One cell of a quad's elevation layer. Its posts form a grid whose outer rows and columns lie on
/// the edges of `bounds`. A post holds metres plus kZeroMeters in two bytes, or 0 for "no data".
class CElevationTile {
public:
    static constexpr int kZeroMeters = 32768;

    /// Decodes a cell of `reader` and leaves `bounds` alone. An image that is damaged, or not of
    /// the size that the quad's header gives, stays empty. Returns whether any image was decoded.
    /// Threads may load different tiles from one reader at once.
    bool Load(const CQuadReader& reader, int column, int row, bool withRelief);
    void Free();

    /// Whether both byte images are there, of the tile's size, with at least 2 by 2 posts.
    bool HasElevations() const { return IsGrid(highBytes) && IsGrid(lowBytes); }
    bool HasRelief() const { return IsGrid(relief); }

    /// The stored value of a post; 0 outside the grid.
    int GetPost(int column, int row) const;
    /// Feet, interpolated between the posts that have data, or kNoElevation.
    int GetElevationAt(CGeoPoint point) const;

    int width = 0;  ///< Posts.
    int height = 0;
    CGeoRect bounds;
    RasterImage relief;  ///< A shade for each post: 0 is darkest and 255 unshaded.
    RasterImage highBytes;
    RasterImage lowBytes;

private:
    bool IsGrid(const RasterImage& image) const;
};

}  // namespace kest
