#pragma once

#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "mapdata/map_image.h"

#include "platform/services/status.h"
#include "views/canvas/rect_list.h"

namespace kest {

class CElevationTile;
class CMapCanvas;
class CQuadReader;
class CViewQuad;

struct DrawingOutcome {
    bool sawNad27 = false;
    bool sawNad83 = false;
    /// A catalogued quad was not where it should be, so a disc may have been changed.
    bool missedFiles = false;
};

/// Fills what is pending in a canvas's output from its quads: those of its level, then those of
/// the alternate one. Shows its progress, but never prompts or runs events.
class CDrawingPass {
public:
    explicit CDrawingPass(CMapCanvas& canvas);
    DrawingOutcome Run();

private:
    /// A tile of which something is to be drawn. Rectangles are in client pixels.
    struct Tile {
        int column;
        int row;
        PixelRect rect;
        CRectList parts;
        bool drawn = false;
    };

    /// Where a tile lies: its quad's reader, its column and its row.
    using TileKey = std::tuple<const CQuadReader*, int, int>;

    void DrawLevel(int level, const CRectList& reserved);
    std::vector<CViewQuad*> PrepareLevel(int level, const CRectList& reserved);
    CRectList GetAreaOfLevel(int level);
    void DrawQuad(const CViewQuad& quad, const CRectList& reserved);
    std::vector<Tile> FindTiles(const CViewQuad& quad, const CRectList& reserved,
                                const CRectList& pending) const;
    std::vector<const CElevationTile*> LoadElevations(const CViewQuad& quad,
                                                      std::span<const Tile> tiles);
    void DrawTiles(const CViewQuad& quad, std::span<Tile> tiles);
    bool DrawTile(const CQuadReader& reader, const Tile& tile, const CElevationTile* elevations);
    std::optional<CMapImage> MakePicture(const CQuadReader& reader, const Tile& tile,
                                         const CElevationTile* elevations) const;
    void DrawStreets(const CQuadReader& reader, const PixelRect& drawn);
    CRectList GetGaps(const CViewQuad& quad) const;

    CMapCanvas& m_canvas;
    const PixelRect m_output;
    const PixelPoint m_imageOrigin;
    /// The level whose absence is dimmed; 0 for none.
    const int m_dimLevel;
    ScopedProgress m_progress;
    DrawingOutcome m_outcome;
    /// The pictures that PrepareLevel made; a tile takes its own.
    std::map<TileKey, std::optional<CMapImage>> m_prepared;
};

}  // namespace kest
