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
#include "views/canvas/quad_tiles.h"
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
    using Tile = QuadTile;

    /// Where a tile lies: its quad's reader, its column and its row.
    using TileKey = std::tuple<const CQuadReader*, int, int>;

    /// A picture to make on the pool.
    struct Job {
        const CQuadReader* reader;
        TilePictureRequest request;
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
    TilePictureRequest RequestFor(const Tile& tile) const;
    std::optional<CMapImage> MakePicture(const Job& job) const;
    void DrawStreets(const CQuadReader& reader, const PixelRect& drawn);

    CMapCanvas& m_canvas;
    const PixelRect m_output;
    const PixelPoint m_imageOrigin;
    /// The level whose absence is dimmed; 0 for none.
    const int m_dimLevel;
    /// The preference ShadeIntensity, read here for the pool's sake.
    const int m_reliefIntensity;
    ScopedProgress m_progress;
    DrawingOutcome m_outcome;
    /// The pictures that PrepareLevel started, and where each tile finds its own.
    Pictures m_prepared;
    std::map<TileKey, size_t> m_preparedIndex;
    /// The pictures that were read ahead.
    std::map<TileKey, std::optional<CMapImage>> m_ready;
};

}  // namespace kest
