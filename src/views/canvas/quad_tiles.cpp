/*
 * Works out which tiles of a quad have something left to draw, and decodes single tiles into
 * pictures. FindQuadTiles needs the canvas to place the quad's gaps in client pixels, whereas
 * MakeTilePicture lives on a reader and a request alone, so that it can run away from the canvas's
 * thread.
 */
#include "views/canvas/quad_tiles.h"

#include "mapdata/quad_reader.h"
#include "views/canvas/map_canvas.h"

namespace kest {
namespace {

/// How the tiles of a quad divide its pixels along one axis.
struct TileAxis {
    int start;
    int length;
    int count;

    // Edges are rounded from the exact division, so neighbours share an edge and leave no seam:
    // 100 pixels in 3 tiles give edges at 0, 33, 67 and 100.
    int EdgeOf(int tile) const {
        return start + RoundToInt(tile * (static_cast<double>(length) / count));
    }
    // FirstAt and EndAt bound the tiles from the unrounded division, in 64 bits because the
    // product can outgrow an int. Rounded edges can make the range one tile too wide, but not too
    // narrow: with 100 pixels in 3 tiles, pixel 33 gives tile 0, though tile 1 starts there.
    int FirstAt(int pixel) const { return FloorDiv(int64_t{pixel - start} * count, length); }
    int EndAt(int pixel) const { return CeilDiv(int64_t{pixel - start} * count, length); }
};

}  // namespace

std::vector<QuadTile> FindQuadTiles(const CMapCanvas& canvas, const CQuadReader& reader,
                                    const PixelRect& quadRect, const PixelRect& output,
                                    const CRectList& pending, const CRectList& reserved) {
    const PixelRect& rect = quadRect;
    const PixelRect shown = rect.Intersected(output);
    const QuadLayer& layer = reader.GetMapLayer();
    // More tiles than pixels means a damaged header.
    if (layer.columns > rect.Width() || layer.rows > rect.Height()) return {};
    const TileAxis across{rect.left, rect.Width(), layer.columns};
    const TileAxis down{rect.top, rect.Height(), layer.rows};

    // Clipped to the quad and not to `output`, so that a tile partly in view brings its pending
    // parts outside it as well.
    CRectList wanted = pending.GetIntersection(rect);
    wanted.Subtract(reserved);
    wanted.Subtract(GetQuadGaps(canvas, reader));

    std::vector<QuadTile> tiles;
    for (int row = down.FirstAt(shown.top); row < down.EndAt(shown.bottom); ++row) {
        for (int column = across.FirstAt(shown.left); column < across.EndAt(shown.right);
             ++column) {
            const PixelRect tile{across.EdgeOf(column), down.EdgeOf(row), across.EdgeOf(column + 1),
                                 down.EdgeOf(row + 1)};
            if (wanted.Intersects(tile))
                tiles.push_back({column, row, tile, wanted.GetIntersection(tile)});
        }
    }
    return tiles;
}

CRectList GetQuadGaps(const CMapCanvas& canvas, const CQuadReader& reader) {
    CRectList gaps;
    for (const CGeoRect& gap : reader.GetRectList()) gaps.AddRect(canvas.ToQuadPixels(gap));
    return gaps;
}

std::optional<CMapImage> MakeTilePicture(const CQuadReader& reader,
                                         const TilePictureRequest& request,
                                         const CElevationTile* elevations) {
    CMapImage picture;
    if (!picture.LoadTileFromQuad(reader, request.column, request.row, request.size.width(),
                                  request.size.height(), request.bitsPerPixel))
        return std::nullopt;
    picture.bounds = request.bounds;
    // A quad that is already shaded would otherwise get its relief twice.
    if (!reader.IsShaded()) picture.ApplyRelief(elevations, request.reliefIntensity);
    return picture;
}

}  // namespace kest
