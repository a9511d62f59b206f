/*
 * Draws what is pending in a canvas's image from its quads, in one pass: construct, then Run. For
 * each level, PrepareLevel forecasts the tiles that the quads will draw and starts their pictures
 * on the pool. DrawQuad then finds the real tiles, copies their pictures into the image in
 * batches, takes them off the canvas's m_pending and puts streets on top. TakePictures joins both
 * halves by TileKey and makes on the spot what the forecast lacked. Only the calling thread
 * changes the lists and maps; the pool reads from open quads, so pictures have to be finished or
 * dropped before their quads close.
 */
#include "views/canvas/drawing_pass.h"

#include <algorithm>
#include <utility>

#include <QPainter>

#include "mapdata/catalog_manager.h"
#include "mapdata/map_image.h"
#include "mapdata/qimage_bridge.h"
#include "platform/services/input_check.h"
#include "prefs/kest_prefs.h"
#include "views/canvas/map_canvas.h"
#include "views/canvas/missing_maps.h"
#include "views/canvas/parallel_for.h"
#include "views/canvas/pool_jobs.h"
#include "views/canvas/quad_tiles.h"

namespace kest {
namespace {

/// The progress band moves after so many tiles.
constexpr size_t kTilesPerBatch = 32;

// Sizes the progress and decides on the drawing, so that both go by the same answer.
bool ShowsStreets(const CanvasOptions& options) {
    return options.mainMap && options.streets && Prefs().ShowStreets;
}

/// One step for each pixel, and 2 % more for streets. 0 for too little or too much to count.
int CountProgressSteps(double pixels, bool withStreets) {
    // With streets, 1000 pixels make 1020 steps. The upper limit is 2 to the power of 29, so the
    // extra 2 % cannot overflow an int.
    if (pixels < 3 || pixels >= 0x20000000) return 0;
    const int steps = CeilToInt(pixels);
    return withStreets ? steps + steps / 50 : steps;
}

}  // namespace

// The progress is sized from m_output, which is declared before m_progress and therefore set
// first. The dim level and the relief intensity are read once, so all pictures of the pass agree
// on them.
CDrawingPass::CDrawingPass(CMapCanvas& canvas)
    : m_canvas(canvas),
      m_output(canvas.GetOutputRect()),
      m_imageOrigin(canvas.GetImageRect().TopLeft()),
      m_dimLevel(canvas.GetDimLevel()),
      m_reliefIntensity(Prefs().ShadeIntensity),
      m_progress(
          "Loading Map. Please Wait...",
          CountProgressSteps(canvas.m_pending.GetArea(m_output), ShowsStreets(canvas.m_options))) {}

DrawingOutcome CDrawingPass::Run() {
    const WaitCursor waiting;
    const int level = m_canvas.GetScale().GetQuadLevel();
    DrawLevel(level, {});
    const std::optional<int> alternate = GetAlternateLevel(m_canvas.GetEnvironment(), level);
    // The alternate level fills only what the first one left, and keeps out of the area where the
    // first one has a map, even if a tile there could not be drawn.
    if (alternate && m_canvas.HasPending()) DrawLevel(*alternate, GetAreaOfLevel(level));
    return m_outcome;
}

void CDrawingPass::DrawLevel(int level, const CRectList& reserved) {
    const std::vector<CViewQuad*> openedAhead = PrepareLevel(level, reserved);
    CQuadList& quads = m_canvas.m_quads;
    // Taken once for the whole loop: DrawTiles only takes away from m_pending, so these bounds
    // stay wide enough.
    const PixelRect area = m_canvas.m_pending.GetIntersection(m_output).GetBounds();
    for (auto quad = quads.begin(); quad != quads.end() && m_canvas.HasPending();) {
        if (!quad->HasLevel(level) || !quad->GetRect().Intersects(area)) {
            ++quad;
        } else if (const QuadOpenResult result = quad->Open(); result == QuadOpenResult::kOpened) {
            DrawQuad(*quad, reserved);
            DropPicturesOf(quad->GetReader());
            (quad++)->Close();
        } else {
            // Only a missing file or disc is reported. A quad that fails to open for another
            // reason leaves the list without setting the flag.
            m_outcome.missedFiles |=
                result == QuadOpenResult::kFileMissing || result == QuadOpenResult::kDiscMissing;
            // The quad's area stays pending, so a later quad or the alternate level can still fill
            // it. FindVisibleQuads may list the quad again.
            quad = quads.Remove(quad);
        }
    }
    // The pool may still be reading from the quads.
    m_prepared.making.reset();
    // The jobs read from `jobs` and write into `made`, so they have to be gone before the two
    // vectors are emptied.
    m_prepared = {};
    m_preparedIndex.clear();
    m_ready.clear();
    for (CViewQuad* quad : openedAhead) quad->Close();
}

/// The quads are drawn one after the other, each with its tiles on all cores; but one quad rarely
/// has tiles for all cores. So the tiles that each quad will draw, as long as the ones before it
/// draw theirs, are decoded and shaded on the pool, in the order in which the quads draw them,
/// while this thread copies the pictures made before and draws streets over them. Returns the
/// quads that it opened.
std::vector<CViewQuad*> CDrawingPass::PrepareLevel(int level, const CRectList& reserved) {
    std::vector<CViewQuad*> opened;
    // A copy, from which each quad's tiles are taken as if they had been drawn. If one of them
    // fails later, the quads after it find more tiles than were forecast here, and TakePictures
    // makes those late.
    CRectList pending = m_canvas.m_pending;
    const PixelRect area = pending.GetIntersection(m_output).GetBounds();
    for (CViewQuad& quad : m_canvas.m_quads) {
        if (!quad.HasLevel(level) || !quad.GetRect().Intersects(area)) continue;
        // A quad that already has a reader is used as it is and not listed, so DrawLevel does not
        // close it on behalf of whoever opened it.
        if (!quad.GetReader() && quad.Open() == QuadOpenResult::kOpened) opened.push_back(&quad);
        if (!quad.GetReader()) continue;
        const std::vector<Tile> tiles = FindTiles(quad, reserved, pending);
        const std::vector<const CElevationTile*> elevations = LoadElevations(quad, tiles);
        const QString name = CTileReadAhead::NameOf(quad);
        for (size_t i = 0; i < tiles.size(); ++i) {
            pending.Subtract(tiles[i].parts);
            const TileKey key{quad.GetReader(), tiles[i].column, tiles[i].row};
            const TilePictureRequest request = RequestFor(tiles[i]);
            // What is read ahead is never dimmed.
            std::optional<CMapImage> ready;
            if (m_dimLevel == 0) ready = m_canvas.m_readAhead.Take(name, request);
            if (ready) {
                m_ready.emplace(key, std::move(ready));
            } else {
                // The size before the push is the index of the job that is pushed next.
                m_preparedIndex.emplace(key, m_prepared.jobs.size());
                m_prepared.jobs.push_back({quad.GetReader(), request, elevations[i]});
            }
        }
    }
    // Started only when the list is complete, because it must not grow while the pool reads it.
    StartPictures(m_prepared);
    return opened;
}

void CDrawingPass::StartPictures(Pictures& pictures) const {
    // With all places there from the start, each job writes only its own and needs no lock. The
    // jobs refer to `pictures`, which must neither move nor be resized until `making` is gone.
    pictures.made.resize(pictures.jobs.size());
    pictures.making = std::make_unique<CPoolJobs>(
        pictures.jobs.size(),
        [this, &pictures](size_t i) { pictures.made[i] = MakePicture(pictures.jobs[i]); });
}

/// Where the quads of `level` that are at hand have a map, drawn yet or not.
CRectList CDrawingPass::GetAreaOfLevel(int level) {
    CRectList area;
    for (CViewQuad& quad : m_canvas.m_quads) {
        if (!quad.HasLevel(level) || quad.Open() != QuadOpenResult::kOpened) continue;
        // The gaps are cut from this quad alone before it joins the area. Cut from the whole, they
        // would also remove what another quad maps there.
        CRectList mapped;
        mapped.AddRect(quad.GetRect());
        mapped.Subtract(GetQuadGaps(m_canvas, *quad.GetReader()));
        for (const PixelRect& rect : mapped) area.AddRect(rect);
        quad.Close();
    }
    return area;
}

void CDrawingPass::DrawQuad(const CViewQuad& quad, const CRectList& reserved) {
    const CQuadReader& reader = *quad.GetReader();
    m_outcome.sawNad27 |= reader.IsNad27();
    m_outcome.sawNad83 |= reader.IsNad83();

    // Searched anew with what is really pending, which can be more than PrepareLevel expected.
    std::vector<Tile> tiles = FindTiles(quad, reserved, m_canvas.m_pending);
    // For 70 tiles the batches have 32, 32 and 6.
    for (size_t first = 0; first < tiles.size(); first += kTilesPerBatch) {
        DrawTiles(quad,
                  std::span(tiles).subspan(first, std::min(kTilesPerBatch, tiles.size() - first)));
    }

    PixelRect drawn;
    for (const Tile& tile : tiles) {
        if (tile.drawn) drawn = drawn.United(tile.parts.GetBounds());
    }
    // Streets wait until all tiles of the quad are in the image, or a later tile would cover them.
    // Their area is the bounding box of the drawn parts, which may also enclose parts that were
    // not drawn.
    if (!drawn.IsEmpty() && ShowsStreets(m_canvas.m_options)) DrawStreets(reader, drawn);
}

std::vector<CDrawingPass::Tile> CDrawingPass::FindTiles(const CViewQuad& quad,
                                                        const CRectList& reserved,
                                                        const CRectList& pending) const {
    return FindQuadTiles(m_canvas, *quad.GetReader(), quad.GetRect(), m_output, pending, reserved);
}

std::vector<const CElevationTile*> CDrawingPass::LoadElevations(const CViewQuad& quad,
                                                                std::span<const Tile> tiles) {
    // The result has one entry for each tile, in the same order, here all null. Callers index it
    // along with the tiles.
    if (!m_canvas.m_options.mainMap) return std::vector<const CElevationTile*>(tiles.size());
    std::vector<CGeoPoint> centers;
    for (const Tile& tile : tiles) centers.push_back(m_canvas.ClientToGeo(tile.rect.CenterPoint()));
    return m_canvas.m_elevationTiles.Load(
        centers, *quad.GetReader(), m_canvas.ClientToGeo(quad.GetRect()), Prefs().ShadedRelief,
        m_canvas.GetEnvironment().HasRegionDefinition());
}

// Only the copying is shared out. The bookkeeping on m_pending and the progress follows on the
// calling thread, once all tiles are done.
void CDrawingPass::DrawTiles(const CViewQuad& quad, std::span<Tile> tiles) {
    std::vector<std::optional<CMapImage>> pictures = TakePictures(quad, tiles);
    ParallelFor(tiles.size(), [&](size_t i) {
        tiles[i].drawn = DrawTile(tiles[i], pictures[i]);
        // Freeing is slow enough to share out too.
        pictures[i].reset();
    });

    double pixels = 0;
    for (const Tile& tile : tiles) {
        // A tile without a picture stays pending, for a later quad or the alternate level.
        if (!tile.drawn) continue;
        m_canvas.m_pending.Subtract(tile.parts);
        m_canvas.m_bCacheEmpty = false;
        // Only pixels inside the output count, just as in the total that the constructor gave to
        // the progress.
        pixels += tile.parts.GetArea(m_output);
    }
    m_progress.Step(RoundToInt(pixels));
}

/// The picture of each tile: the one that PrepareLevel started, or else one made now on the pool.
std::vector<std::optional<CMapImage>> CDrawingPass::TakePictures(const CViewQuad& quad,
                                                                 std::span<const Tile> tiles) {
    std::vector<std::optional<CMapImage>> taken(tiles.size());
    std::vector<Tile> unprepared;
    // Where each late tile belongs in `taken`, since the late ones are numbered on their own.
    std::vector<size_t> places;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const TileKey key{quad.GetReader(), tiles[i].column, tiles[i].row};
        const auto found = m_preparedIndex.find(key);
        // A picture read ahead comes first and is handed out once. Next comes a prepared one, and
        // if Wait yields none, the tile joins the late ones.
        if (const auto ready = m_ready.find(key); ready != m_ready.end()) {
            taken[i] = std::move(ready->second);
            m_ready.erase(ready);
        } else if (found != m_preparedIndex.end() && m_prepared.making->Wait(found->second)) {
            taken[i] = std::move(m_prepared.made[found->second]);
        } else {
            unprepared.push_back(tiles[i]);
            places.push_back(i);
        }
    }
    if (unprepared.empty()) return taken;

    // Lives only in this call. Its members are destroyed in reverse order, so `making` goes before
    // the vectors that its jobs use.
    Pictures late;
    const std::vector<const CElevationTile*> elevations = LoadElevations(quad, unprepared);
    for (size_t i = 0; i < unprepared.size(); ++i)
        late.jobs.push_back({quad.GetReader(), RequestFor(unprepared[i]), elevations[i]});
    StartPictures(late);
    for (size_t i = 0; i < places.size(); ++i) {
        late.making->Wait(i);
        taken[places[i]] = std::move(late.made[i]);
    }
    return taken;
}

void CDrawingPass::DropPicturesOf(const CQuadReader* reader) {
    // Another reader may come to live at the same address.
    std::erase_if(m_ready, [&](const auto& entry) { return std::get<0>(entry.first) == reader; });
    std::erase_if(m_preparedIndex, [&](const auto& entry) {
        if (std::get<0>(entry.first) != reader) return false;
        // The job keeps its place in the list, so the indices of the other tiles stay valid.
        m_prepared.making->Drop(entry.second);
        return true;
    });
}

/// Runs on any thread: it writes nothing but the tile's own pixels of the image.
bool CDrawingPass::DrawTile(const Tile& tile, const std::optional<CMapImage>& picture) {
    if (!picture) return false;
    RasterImage& target = m_canvas.m_image;
    for (const PixelRect& part : tile.parts) {
        // Parts are in window pixels, and each is shifted twice. With the image origin at (-100,
        // -50) and the tile at (156, 206), a part at (160, 210) goes to (260, 260) in the image
        // and comes from (4, 4) in the picture.
        const PixelPoint place = part.TopLeft() - m_imageOrigin;
        target.CopyArea(picture->image, ToImageArea(part.Translated(-tile.rect.TopLeft())),
                        place.x(), place.y());
    }
    return true;
}

TilePictureRequest CDrawingPass::RequestFor(const Tile& tile) const {
    // CMapCanvas::ReadAhead lists the same values in the same order, so a new one has to be added
    // in both places.
    return {tile.column,
            tile.row,
            tile.rect.Size(),
            m_canvas.ClientToGeo(tile.rect),
            m_canvas.m_image.BitsPerPixel(),
            m_reliefIntensity};
}

/// Runs on any thread.
std::optional<CMapImage> CDrawingPass::MakePicture(const Job& job) const {
    std::optional<CMapImage> picture = MakeTilePicture(*job.reader, job.request, job.elevations);
    if (picture) {
        // Reads the catalog tree from the pool, so the tree must not change while pictures are
        // being made.
        picture->DimUnavailableAreas(m_canvas.GetEnvironment().GetCatalogManager().CatalogTree,
                                     m_dimLevel);
    }
    return picture;
}

void CDrawingPass::DrawStreets(const CQuadReader& reader, const PixelRect& drawn) {
    CMapEnvironment& environment = m_canvas.GetEnvironment();
    const CGeoRect area = m_canvas.ClientToGeo(drawn);
    const auto variants =
        ChooseStreetVariants(m_canvas.GetLevel(), area, environment.HasRegionDefinition());
    if (!variants) return;
    // Created at the first need and kept by the canvas for later passes. If there is none to
    // create, the map goes without streets.
    if (!m_canvas.m_pStreets) m_canvas.m_pStreets = environment.CreateStreetLayer();
    if (!m_canvas.m_pStreets) return;

    // The painter works on the pixels of m_image themselves, so nothing is copied back. It
    // therefore has to run between batches of tiles, not beside them.
    QImage image = ShareAsQImage(m_canvas.m_image);
    QPainter painter(&image);
    m_canvas.m_pStreets->DrawStreets(painter, reader, area, drawn.Translated(-m_imageOrigin),
                                     *variants, m_canvas.GetMagnification());
}

}  // namespace kest
