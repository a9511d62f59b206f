#pragma once

#include <functional>
#include <memory>

#include "document/view_geometry.h"
#include "imaging/raster_image.h"
#include "mapdata/catalog_host.h"
#include "mapdata/quad_list.h"
#include "views/canvas/elevation_cache.h"
#include "views/canvas/geo_extent.h"
#include "views/canvas/map_environment.h"
#include "views/canvas/map_scale.h"
#include "views/canvas/rect_list.h"
#include "views/canvas/tile_read_ahead.h"

namespace kest {

struct CanvasOptions {
    /// Off for overviews, which have no elevations, relief or streets, never prompt, and may show
    /// what lies around the region.
    bool mainMap = true;
    /// Darken coarse levels where the dimming level has no maps. Off for maps compiled for a
    /// device; the main map also leaves it out while a 3D area is set.
    bool dimUnavailable = true;
    bool streets = true;
    /// The grey of places without a quad.
    uint8_t noMapShade = 200;
    /// How far the image reaches beyond the visible area, in pixels, so that moves by less draw
    /// only what is new.
    int margin = 512;
};

/// The seamless map at one level and scale, drawn into an image that is larger than the output, so
/// that scrolling draws only what is new. It is no widget: every view has one, and whatever needs
/// a map of its own (a printed sheet, a device export) makes another and leaves the view's alone.
///
///     canvas.SetScale(MapScale::ForLevel(doc, 5, point));    canvas.ShowArea(level, area, size);
///     canvas.CenterOn(point, size);                      or  canvas.DrawPending();
///     canvas.UpdateViewArea();
///     canvas.DrawPending();
///
/// Client pixels count from the north-west corner of the visible area. For the UI thread only.
class CMapCanvas final : public CViewGeometry, private CCatalogListener {
public:
    /// The shade of a quad that is not drawn yet, or cannot be.
    static constexpr uint8_t kPendingShade = 255;

    explicit CMapCanvas(CMapEnvironment& environment, CanvasOptions options = {});
    ~CMapCanvas() override;
    CMapCanvas(const CMapCanvas&) = delete;
    CMapCanvas& operator=(const CMapCanvas&) = delete;

    // Geometry.

    CGeoPoint ClientToGeo(PixelPoint point) const;
    CGeoRect ClientToGeo(const PixelRect& rect) const;
    /// Truncates towards the origin.
    PixelPoint GeoToClient(CGeoPoint point) const override;
    PixelRect GeoToClient(const CGeoRect& rect) const;
    CGeoRect GetVisibleArea() const override { return m_rcVisible.ToGeoRect(); }
    CGeoPoint GetVisibleCenter() const;
    CGeoRect GetImageArea() const override { return m_rcImageGeo.ToGeoRect(); }
    const MapScale& GetScale() const { return m_scale; }
    int GetUnitsPerPixelX() const override { return m_scale.unitsPerPixelX; }
    int GetUnitsPerPixelY() const override { return m_scale.unitsPerPixelY; }
    double GetMagnification() const override { return m_scale.magnification; }
    int GetLevel() const override { return m_scale.level; }
    /// The client pixels that DrawPending fills: the visible area, or all of a pinned image.
    PixelRect GetOutputRect() const;
    /// Where the image lies, in client pixels.
    PixelRect GetImageRect() const;
    /// The bounds in force in client pixels, rounded.
    PixelRect GetRegionRect() const;
    bool IsPositioned() const { return m_rcVisible.Height() > 0; }
    /// Whether `point` is more than a visible width or height from the centre.
    bool IsFarFrom(CGeoPoint point) const;
    /// Rounds, unlike GeoToClient.
    PixelRect ToQuadPixels(const CGeoRect& rect) const;

    // Moving. UpdateViewArea must follow before anything is drawn.

    /// Forgets what was drawn, unless the image is pinned.
    void SetScale(const MapScale& scale);
    /// Shows `size` pixels around `center`, on the pixel grid of the scale. A main map then keeps
    /// the region within 100 pixels of its edges.
    void CenterOn(CGeoPoint center, PixelSize size);
    /// Shows `size` pixels from exactly this corner. What was drawn is kept, so move by whole
    /// pixels.
    void SetVisibleArea(CGeoPoint northWest, PixelSize size);
    /// Back to no visible area and level 0.
    void ResetPosition();
    /// Makes the image cover the visible area with a margin; what is new in it becomes pending.
    /// True when the image was rebuilt or moved, which moves the origin of objects' screen paths.
    bool UpdateViewArea();

    /// Shows exactly `area` in an image of `size` pixels, all of it pending. The image is pinned
    /// until ClearMapCache: it no longer follows the visible area, and is stretched when the scale
    /// changes. False for an empty area or size and without the memory.
    bool ShowArea(int level, const CGeoRect& area, PixelSize size, double magnification = 1);
    /// As ShowArea, with a ready picture in place of quads; white when that is empty.
    bool ShowPicture(int level, const CGeoRect& area, PixelSize size, const RasterImage& picture);
    bool IsPinned() const { return m_bPinned; }

    // Drawing.

    bool HasPending() const { return m_pending.Intersects(GetOutputRect()); }
    /// Draws what is pending in the output, with progress, asking for discs that hold missing maps;
    /// afterwards nothing is pending there. Never call it from a paint event. `beforePrompt` may
    /// show what has been drawn so far. Returns whether the image moved, as UpdateViewArea does.
    bool DrawPending(const std::function<void()>& beforePrompt = {});
    /// One round of that. True when discs were marked as needed for what is still pending.
    bool DrawMaps();
    /// Collects the quads of the image area. New ones become pending, unless `rebuild` starts anew.
    void FindVisibleQuads(bool rebuild = false);
    void ClearMapCache();
    /// True within DrawPending, whose prompts run the event loop.
    bool IsDrawing() const { return m_bDrawing; }
    /// Whether no tile has been drawn since the cache was cleared.
    bool IsCacheEmpty() const { return m_bCacheEmpty; }
    /// Has the pool make, behind all other work, the pictures of the pending tiles of the level
    /// that lie within kReadAheadPixels of the output, so that a scroll finds them ready. DrawMaps
    /// takes them as it needs them. Only once the output is drawn, and for a main map that follows
    /// its visible area and dims nothing; cheap when nothing is new.
    void ReadAhead();
    static constexpr int kReadAheadPixels = 256;

    // What has been drawn.

    /// Copies the image to its client position.
    void DrawCachedImage(QPainter& painter) const;
    /// 32 bits a pixel; empty when there is none.
    const RasterImage& GetImage() const { return m_image; }
    RasterImage& GetImage() { return m_image; }
    /// In feet, or kNoElevation. Answers from tiles already drawn and never touches the disk.
    int GetElevation(CGeoPoint point) const;
    /// Loads the elevation tile at `point` that drawing the visible area would, without moving or
    /// drawing the image: for reading elevations along a line faster than the map could be
    /// drawn. UpdateViewArea must follow before anything is drawn.
    void LoadElevationsAround(CGeoPoint point);
    const CElevationCache& GetElevationTiles() const { return m_elevationTiles; }
    /// The bytes of pixels in the tile pictures read ahead and not yet drawn.
    size_t GetReadAheadBytes() const { return m_readAhead.HeldBytes(); }
    CQuadList& GetQuads() { return m_quads; }
    /// Null until streets have been drawn.
    CStreetLayer* GetStreets() const { return m_pStreets.get(); }

    CMapEnvironment& GetEnvironment() const { return m_environment; }
    /// A change shows in what is drawn afterwards.
    CanvasOptions& Options() { return m_options; }

private:
    friend class CDrawingPass;

    struct ImagePlan {
        GeoExtent area;
        PixelSize size;
    };

    void OnCatalogsClearing() override {
        m_readAhead.KeepWithin({});
        m_quads.RemoveAll();
    }
    void OnCatalogsReloaded() override {}

    PixelPoint ToClient(int64_t x, int64_t y) const;
    GeoExtent ExtentAt(int64_t left, int64_t top, PixelSize size) const;
    void MoveTo(const GeoExtent& visible, PixelSize size);
    void OffsetCache(int dx, int dy);
    GeoExtent KeepRegionInView(const GeoExtent& visible, PixelSize size) const;

    ImagePlan PlanImage() const;
    bool CoversWhatIsNeeded() const;
    /// An image of the planned size whose pixels are left to FillImage.
    bool CreateImage(const ImagePlan& plan);
    /// Shades what no map covers, and the pending areas.
    void FillImage();
    void FillInBands(const CRectList& rects, uint8_t shade);
    bool MoveImage(const ImagePlan& plan);
    bool Pin(const MapScale& scale, CGeoPoint northWest, PixelSize size);
    void FillPendingAreas();
    /// Adds the quads of `level` in `area`, and marks pending in the image those that are new
    /// when `pending` is given.
    void AddQuadsOfLevel(CQuadList& quads, const CGeoRect& area, int level, bool alternate,
                         CRectList* pending) const;
    /// The level whose absence is dimmed; 0 for none.
    int GetDimLevel() const;
    std::shared_ptr<const CQuadReader> ShareReader(CViewQuad& quad) const;

    CMapEnvironment& m_environment;
    CanvasOptions m_options;
    MapScale m_scale;
    GeoExtent m_rcVisible;
    PixelSize m_visibleSize{0, 0};
    GeoExtent m_rcImageGeo;
    RasterImage m_image;
    /// The memory of the image that ClearMapCache let go, for the next one of the same size.
    RasterImage m_spareImage;
    /// The client pixels of the image that quads have yet to fill.
    CRectList m_pending;
    CQuadList m_quads;
    CElevationCache m_elevationTiles;
    std::unique_ptr<CStreetLayer> m_pStreets;
    CTileReadAhead m_readAhead;
    bool m_bPinned = false;
    bool m_bDrawing = false;
    bool m_bCacheEmpty = false;
};

}  // namespace kest
