#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "mapdata/map_image.h"

#include "platform/services/status.h"
#include "views/canvas/pool_jobs.h"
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

    /// A picture to make on the pool.
    struct Job {
        const CQuadReader* reader;
        Tile tile;
        const CElevationTile* elevations;
    };

    /// Pictures made on the pool while the caller draws those made before.
    struct Pictures {
        std::vector<Job> jobs;
        std::vector<std::optional<CMapImage>> made;
        std::unique_ptr<CPoolJobs> making;
    };

    void DrawLevel(int level, const CRectList& reserved);
    std::vector<CViewQuad*> PrepareLevel(int level, const CRectList& reserved);
    void StartPictures(Pictures& pictures) const;
    CRectList GetAreaOfLevel(int level);
    void DrawQuad(const CViewQuad& quad, const CRectList& reserved);
    std::vector<Tile> FindTiles(const CViewQuad& quad, const CRectList& reserved,
                                const CRectList& pending) const;
    std::vector<const CElevationTile*> LoadElevations(const CViewQuad& quad,
                                                      std::span<const Tile> tiles);
    void DrawTiles(const CViewQuad& quad, std::span<Tile> tiles);
    std::vector<std::optional<CMapImage>> TakePictures(const CViewQuad& quad,
                                                       std::span<const Tile> tiles);
    /// Drops what is still to be made for `reader`, which is about to close.
    void DropPicturesOf(const CQuadReader* reader);
    bool DrawTile(const Tile& tile, const std::optional<CMapImage>& picture);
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
    /// The pictures that PrepareLevel started, and where each tile finds its own.
    Pictures m_prepared;
    std::map<TileKey, size_t> m_preparedIndex;
};

}  // namespace kest
