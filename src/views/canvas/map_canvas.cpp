// Geometry and drawing. map_canvas_image.cpp keeps the image in step with the visible area.

#include "views/canvas/map_canvas.h"

#include <algorithm>
#include <utility>

#include <QPainter>

#include "mapdata/catalog_manager.h"
#include "mapdata/elevation_tile.h"
#include "mapdata/qimage_bridge.h"
#include "platform/base/scope_guard.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"
#include "views/canvas/drawing_pass.h"
#include "views/canvas/missing_maps.h"
#include "views/canvas/quad_tiles.h"

namespace kest {
namespace {

/// How much of what lies outside the region may show at an edge.
constexpr int kMaxRegionGap = 100;

/// Far enough outside any window, and leaves room for sums and differences.
int ClampToPixel(int64_t pixel) {
    // The sum or difference of two such pixels stays within 2 to the power of 30 and fits an int.
    constexpr int64_t kLimit = 1 << 29;
    return static_cast<int>(std::clamp(pixel, -kLimit, kLimit));
}

/// By how many pixels to scroll so that neither gap is too wide; the first has priority.
int ScrollToCloseGap(int64_t gapBefore, int64_t gapAfter) {
    // A gap of 150 before the region gives 50, which moves the view forward. The same gap after it
    // gives -50, which moves the view back.
    if (gapBefore > kMaxRegionGap) return ClampToPixel(gapBefore - kMaxRegionGap);
    return gapAfter > kMaxRegionGap ? ClampToPixel(kMaxRegionGap - gapAfter) : 0;
}

bool IsNamed(const CatalogLeaf& leaf, QStringView name) {
    return leaf.GetName().compare(name, Qt::CaseInsensitive) == 0;
}

void WarnOfDatumGaps() {
    if (!Prefs().WarnDatumShiftGaps) return;
    // The answer becomes the preference itself, so Cancel silences the next calls.
    Prefs().WarnDatumShiftGaps = AskOkCancel(
        "Some maps being displayed were drawn using an older map datum, and are now being shifted "
        "to their correct locations. Consequently, there may be small gaps between these maps and "
        "adjacent maps that are more current.\r\r"
        "Press 'Cancel' to avoid seeing this message again during this session.",
        "Small Gaps Between Maps May Exist", Icon::Warning);
}

}  // namespace

CMapCanvas::CMapCanvas(CMapEnvironment& environment, CanvasOptions options)
    : m_environment(environment), m_options(options) {
    // The catalog manager keeps a reference to this canvas until the destructor takes it back, so
    // the environment has to outlive the canvas.
    m_environment.GetCatalogManager().AddListener(*this);
}

CMapCanvas::~CMapCanvas() { m_environment.GetCatalogManager().RemoveListener(*this); }

CGeoPoint CMapCanvas::ClientToGeo(PixelPoint point) const {
    // Widened to 64 bits before the multiplication, because pixels times units can exceed an int
    // on coarse maps.
    return {m_rcVisible.left + int64_t{point.x()} * m_scale.unitsPerPixelX,
            m_rcVisible.top + int64_t{point.y()} * m_scale.unitsPerPixelY};
}

CGeoRect CMapCanvas::ClientToGeo(const PixelRect& rect) const {
    // Computed in 64 bits and cut to 32 only at the end, so a view wider than the earth does not
    // wrap around.
    return ExtentAt(m_rcVisible.left + int64_t{rect.left} * m_scale.unitsPerPixelX,
                    m_rcVisible.top + int64_t{rect.top} * m_scale.unitsPerPixelY, rect.Size())
        .ToGeoRect();
}

PixelPoint CMapCanvas::ToClient(int64_t x, int64_t y) const {
    // The division cuts towards zero: at 10 units per pixel, 17 units from the corner give pixel
    // 1, and both -5 and 5 give pixel 0. ToQuadPixels rounds instead and would make 2 of the 17.
    return {ClampToPixel((x - m_rcVisible.left) / m_scale.unitsPerPixelX),
            ClampToPixel((y - m_rcVisible.top) / m_scale.unitsPerPixelY)};
}

PixelPoint CMapCanvas::GeoToClient(CGeoPoint point) const { return ToClient(point.x, point.y); }

PixelRect CMapCanvas::GeoToClient(const CGeoRect& rect) const {
    return PixelRect::FromCorners(ToClient(rect.left, rect.top), ToClient(rect.right, rect.bottom));
}

// Rounds each edge by itself instead of a corner and a size, so two quads that share a geographic
// edge share the pixel edge too, with neither gap nor overlap.
PixelRect CMapCanvas::ToQuadPixels(const CGeoRect& rect) const {
    const auto x = [this](int64_t units) {
        return ClampToPixel(DivRound(units - m_rcVisible.left, m_scale.unitsPerPixelX));
    };
    const auto y = [this](int64_t units) {
        return ClampToPixel(DivRound(units - m_rcVisible.top, m_scale.unitsPerPixelY));
    };
    return {x(rect.left), y(rect.top), x(rect.right), y(rect.bottom)};
}

GeoExtent CMapCanvas::ExtentAt(int64_t left, int64_t top, PixelSize size) const {
    return {left, top, left + int64_t{size.width()} * m_scale.unitsPerPixelX,
            top + int64_t{size.height()} * m_scale.unitsPerPixelY};
}

CGeoPoint CMapCanvas::GetVisibleCenter() const {
    // GoTo puts a point on this very pixel, so going to the centre does not move the map.
    return ClientToGeo(
        PixelPoint((m_visibleSize.width() + 1) / 2, (m_visibleSize.height() + 1) / 2));
}

PixelRect CMapCanvas::GetOutputRect() const {
    // A pinned canvas is drawn over its whole image, whatever the window shows of it.
    return m_bPinned ? GetImageRect() : PixelRect::FromSize(m_visibleSize);
}

PixelRect CMapCanvas::GetImageRect() const {
    const PixelPoint origin = ToClient(m_rcImageGeo.left, m_rcImageGeo.top);
    // A pinned image keeps its geographic area when the scale changes, so its size on the screen
    // follows from both corners. Otherwise the image has one pixel for each of the window's, and
    // its own size is exact.
    if (m_bPinned)
        return PixelRect::FromCorners(origin, ToClient(m_rcImageGeo.right, m_rcImageGeo.bottom));
    return PixelRect::FromSize(origin, {m_image.Width(), m_image.Height()});
}

PixelRect CMapCanvas::GetRegionRect() const {
    return ToQuadPixels(m_environment.GetRegionBounds());
}

// Far means more than a full view width or height from the centre, which is half a view beyond the
// edge.
bool CMapCanvas::IsFarFrom(CGeoPoint point) const {
    return std::abs(point.x - (m_rcVisible.left + m_rcVisible.Width() / 2)) > m_rcVisible.Width() ||
           std::abs(point.y - (m_rcVisible.top + m_rcVisible.Height() / 2)) > m_rcVisible.Height();
}

void CMapCanvas::SetScale(const MapScale& scale) {
    m_scale = scale;
    // The conversions divide by these values, so they must not be 0.
    m_scale.unitsPerPixelX = std::max(1, scale.unitsPerPixelX);
    m_scale.unitsPerPixelY = std::max(1, scale.unitsPerPixelY);
    // The image and the lists were made for the old scale. A pinned image stays and is stretched
    // by DrawCachedImage.
    if (!m_bPinned) ClearMapCache();
}

void CMapCanvas::CenterOn(CGeoPoint center, PixelSize size) {
    const auto start = [](int64_t middle, int64_t unitsPerPixel, int pixels) {
        // Starts the view on a multiple of the units per pixel. For a middle of 1005, 10 units and
        // 101 pixels, that is (100 - 51) * 10 = 490. The middle then lies on pixel 51, which is
        // the one that GetVisibleCenter asks for.
        return (middle / unitsPerPixel - (pixels + 1) / 2) * unitsPerPixel;
    };
    const GeoExtent visible =
        ExtentAt(start(center.x, m_scale.unitsPerPixelX, size.width()),
                 start(center.y, m_scale.unitsPerPixelY, size.height()), size);
    MoveTo(m_options.mainMap ? KeepRegionInView(visible, size) : visible, size);
}

// Takes the corner as it is: unlike CenterOn, it neither aligns it to whole pixels nor keeps the
// region in view.
void CMapCanvas::SetVisibleArea(CGeoPoint northWest, PixelSize size) {
    MoveTo(ExtentAt(northWest.x, northWest.y, size), size);
}

GeoExtent CMapCanvas::KeepRegionInView(const GeoExtent& visible, PixelSize size) const {
    const CGeoRect region = m_environment.GetRegionBounds();
    const int64_t unitsX = m_scale.unitsPerPixelX;
    const int64_t unitsY = m_scale.unitsPerPixelY;
    // If the region starts at pixel 250, the gap of 250 moves the view by 150, and the region then
    // starts at pixel 100. The shift is a whole number of pixels, so the alignment made by
    // CenterOn is kept.
    const int dx = ScrollToCloseGap((region.left - visible.left) / unitsX,
                                    size.width() - (region.right - visible.left) / unitsX);
    const int dy = ScrollToCloseGap((region.top - visible.top) / unitsY,
                                    size.height() - (region.bottom - visible.top) / unitsY);
    return visible.Translated(dx * unitsX, dy * unitsY);
}

void CMapCanvas::MoveTo(const GeoExtent& visible, PixelSize size) {
    // The new area has to be set before ToClient is asked where the old corner went. After a move
    // of 30 pixels to the right the answer is -30, by which the lists have to shift.
    const GeoExtent old = std::exchange(m_rcVisible, visible);
    m_visibleSize = size;
    const PixelPoint offset = ToClient(old.left, old.top);
    OffsetCache(offset.x(), offset.y());
}

void CMapCanvas::OffsetCache(int dx, int dy) {
    // Both lists are in window pixels and have to follow each move. The place of the image is
    // worked out from m_rcImageGeo and needs no shift.
    m_pending.Offset(dx, dy);
    m_quads.OffsetAll(dx, dy);
}

void CMapCanvas::ResetPosition() {
    ClearMapCache();
    m_scale = {};
    m_rcVisible = {};
    m_visibleSize = {0, 0};
}

// With `rebuild`, the quads are listed from scratch and m_pending is left alone. Otherwise the
// quads inside the image stay, and each one added makes its area pending.
void CMapCanvas::FindVisibleQuads(bool rebuild) {
    m_quads.RemoveOutside(rebuild ? PixelRect{} : GetImageRect());
    const int level = m_scale.GetQuadLevel();
    CRectList* pending = rebuild ? nullptr : &m_pending;
    AddQuadsOfLevel(m_quads, GetImageArea(), level, false, pending);
    if (const auto alternate = GetAlternateLevel(m_environment, level))
        AddQuadsOfLevel(m_quads, GetImageArea(), *alternate, true, pending);
}

void CMapCanvas::AddQuadsOfLevel(CQuadList& quads, const CGeoRect& area, int level, bool alternate,
                                 CRectList* pending) const {
    // A mask of 0 would match the quads of every level.
    if (LevelFlag(level) == 0) return;
    const QString region = m_environment.GetRegionCode();
    const CCatalogTree& catalog = m_environment.GetCatalogManager().CatalogTree;
    for (const CatalogLeaf* leaf : catalog.FindLeavesInRect(area, LevelFlag(level))) {
        if (m_options.mainMap && (IsNamed(*leaf, u"US1_OVR1") || IsNamed(*leaf, u"US1_OVR2")))
            continue;
        const PixelRect rect = ToQuadPixels(leaf->bBox);
        // Only a quad that was really added makes its area pending, so what is already drawn from
        // a listed quad is not drawn again.
        if (quads.AddQuad(*leaf, rect, alternate, region) && pending)
            pending->AddRect(rect.Intersected(GetImageRect()));
        // Leaves that the search returns after this one are not added, so the order of its result
        // matters.
        if (level == 1 && IsNamed(*leaf, u"US1_MAP1")) break;
    }
}

void CMapCanvas::LoadElevationsAround(CGeoPoint point) {
    if (!m_options.mainMap || m_bPinned || !IsPositioned() ||
        GetLevel() >= MapScale::kOverviewLevels)
        return;
    // What the image will hold once it catches up; the rest is of no more use.
    m_elevationTiles.KeepOnly(PlanImage().area.ToGeoRect());

    // The tiles that a drawing pass would draw at the point's pixel and its neighbours, each quad
    // claiming what the quads before it left. The neighbours cover a point that lies on the
    // pixel where two tiles meet.
    const PixelRect output =
        PixelRect::FromSize(GeoToClient(point), {1, 1}).Inflated(1, 1).Intersected(GetOutputRect());
    if (output.IsEmpty()) return;
    const int level = m_scale.GetQuadLevel();
    const std::optional<int> alternate = GetAlternateLevel(m_environment, level);
    // A list of its own, added without a pending list, so that a question about one point changes
    // nothing in the drawing state.
    CQuadList quads;
    // One pixel wider than the output, because rounding in ToQuadPixels can bring a quad that ends
    // just outside onto one of its pixels.
    const CGeoRect area = ClientToGeo(output.Inflated(1, 1));
    AddQuadsOfLevel(quads, area, level, false, nullptr);
    if (alternate) AddQuadsOfLevel(quads, area, *alternate, true, nullptr);

    CRectList wanted;
    wanted.AddRect(output);
    CRectList mapped;  // by the view's own level, which the alternate one leaves alone
    const bool withRelief = Prefs().ShadedRelief;
    const bool allowUnequalGrids = m_environment.HasRegionDefinition();
    const auto loadLevel = [&](int quadLevel, const CRectList& reserved) {
        for (CViewQuad& quad : quads) {
            if (!quad.HasLevel(quadLevel) || quad.Open() != QuadOpenResult::kOpened) continue;
            const CQuadReader& reader = *quad.GetReader();
            std::vector<CGeoPoint> centers;
            for (const QuadTile& tile :
                 FindQuadTiles(*this, reader, quad.GetRect(), output, wanted, reserved)) {
                wanted.Subtract(tile.parts);
                centers.push_back(ClientToGeo(tile.rect.CenterPoint()));
            }
            m_elevationTiles.Load(centers, reader, ClientToGeo(quad.GetRect()), withRelief,
                                  allowUnequalGrids);
            // The gaps are cut quad by quad, as in CDrawingPass::GetAreaOfLevel, so that both
            // leave the same area to the alternate level.
            if (quadLevel == level) {
                CRectList ofQuad;
                ofQuad.AddRect(quad.GetRect());
                ofQuad.Subtract(GetQuadGaps(*this, reader));
                for (const PixelRect& rect : ofQuad) mapped.AddRect(rect);
            }
            quad.Close();
        }
    };
    loadLevel(level, {});
    // Skipped when the first level has claimed all the pixels, which saves opening the alternate
    // quads.
    if (alternate && wanted.Intersects(output)) loadLevel(*alternate, mapped);
}

bool CMapCanvas::DrawPending(const std::function<void()>& beforePrompt) {
    // m_bDrawing turns away a call that arrives while this one is still in its loop, for instance
    // out of a prompt.
    if (m_bDrawing || !HasPending()) return false;
    const ScopedValue drawing(m_bDrawing, true);
    const BackgroundHold hold;
    const bool moved = UpdateViewArea();
    if (m_quads.empty()) FindVisibleQuads(true);  // The catalogs may have been loaded anew.
    // DrawMaps returns true while discs could still fill a hole. After a prompt that succeeds,
    // FindVisibleQuads lists again the quads that the pass removed, and makes their area pending
    // for the next round.
    while (DrawMaps()) {
        if (beforePrompt) beforePrompt();
        const CGeoRect visible = GetVisibleArea();
        if (!m_environment.GetCatalogManager().PromptForDiscs(GetLevel(), &visible)) break;
        FindVisibleQuads();
    }
    // Gives up what could not be drawn. Otherwise HasPending would stay true and each later call
    // would try, and perhaps prompt, again.
    m_pending.Subtract(GetOutputRect());
    return moved;
}

bool CMapCanvas::DrawMaps() {
    if (!HasPending()) return false;
    const DrawingOutcome outcome = CDrawingPass(*this).Run();
    // Comes before the request for discs below, so that the request goes by the discs that are
    // there now.
    if (outcome.missedFiles) m_environment.GetCatalogManager().RefreshMountedDiscs();
    // Other canvases neither warn of gaps nor ask for discs, so DrawPending makes one pass for
    // them.
    if (!m_options.mainMap) return false;
    if (outcome.sawNad27 && outcome.sawNad83 && m_environment.GetRegionCode() != u"US1")
        WarnOfDatumGaps();

    // One rectangle around all that is missing, which may also enclose parts that were drawn.
    const PixelRect missing = m_pending.GetIntersection(GetOutputRect()).GetBounds();
    return !missing.IsEmpty() &&
           RequestDiscsFor(m_environment, m_scale.GetQuadLevel(), ClientToGeo(missing));
}

void CMapCanvas::DrawCachedImage(QPainter& painter) const {
    if (m_image.IsEmpty()) return;
    const QImage picture = ShareAsQImage(m_image);
    const PixelRect place = GetImageRect();
    const double zoomX = static_cast<double>(place.Width()) / picture.width();
    const double zoomY = static_cast<double>(place.Height()) / picture.height();
    constexpr double kUnnoticedZoom = 0.02;
    // Without pinning both zooms are exactly 1. A pinned image of 1000 pixels on a place of 1015
    // is still drawn unscaled, while one on a place of 1030 is scaled.
    if (std::abs(zoomX - 1) <= kUnnoticedZoom && std::abs(zoomY - 1) <= kUnnoticedZoom) {
        painter.drawImage(place.TopLeft(), picture);
        return;
    }
    // Scales only what the window shows. With a zoom of 2 and the place starting at -200, the
    // window's pixel 0 comes from pixel 100 of the picture. An empty place ends here, before
    // anything is divided by its zoom of 0.
    const PixelRect shown = place.Intersected(PixelRect::FromSize(m_visibleSize));
    if (shown.IsEmpty()) return;
    painter.drawImage(QRectF(shown.ToQRect()), picture,
                      QRectF((shown.left - place.left) / zoomX, (shown.top - place.top) / zoomY,
                             shown.Width() / zoomX, shown.Height() / zoomY));
}

int CMapCanvas::GetDimLevel() const {
    // While a 3D area is set the main map draws the 3D view's texture, which shows the ground as
    // it is.
    const bool dims = m_options.dimUnavailable && !(m_options.mainMap && m_environment.Has3DArea());
    const int level = dims ? m_environment.GetDimUnavailableLevel() : 0;
    // With a dim level of 5, a view of quad level 3 gives 5, and one of level 5 gives 0, which
    // stands for no dimming.
    return m_scale.GetQuadLevel() < level ? level : 0;
}

void CMapCanvas::ReadAhead() {
    // What the output lacks is for the next load step.
    if (m_bPinned || m_bDrawing || !m_options.mainMap || !IsPositioned() || m_image.IsEmpty() ||
        HasPending() || GetDimLevel() != 0)
        return;
    // The output with a margin around it, as far as the image reaches. As the output itself has
    // nothing pending, only tiles that reach into the margin are left to find.
    const PixelRect ahead =
        GetOutputRect().Inflated(kReadAheadPixels, kReadAheadPixels).Intersected(GetImageRect());
    const int level = m_scale.GetQuadLevel();
    const bool withRelief = Prefs().ShadedRelief;
    std::vector<CTileReadAhead::Job> jobs;
    for (CViewQuad& quad : m_quads) {
        if (quad.IsAlternate() || !quad.HasLevel(level) || !quad.GetRect().Intersects(ahead) ||
            !m_pending.Intersects(quad.GetRect().Intersected(ahead)))
            continue;
        const QString name = CTileReadAhead::NameOf(quad);
        const std::shared_ptr<const CQuadReader> reader = ShareReader(quad);
        if (!reader) continue;
        std::vector<CGeoPoint> centers;
        std::vector<CTileReadAhead::Job> quadJobs;
        for (const QuadTile& tile :
             FindQuadTiles(*this, *reader, quad.GetRect(), ahead, m_pending, {})) {
            // A picture that is already held is not ordered twice. m_pending stays as it is, since
            // pictures are only made here and not drawn.
            if (m_readAhead.Holds(name, tile.column, tile.row)) continue;
            // `centers` and `quadJobs` grow together, so that entry i of the elevations belongs to
            // job i.
            centers.push_back(ClientToGeo(tile.rect.CenterPoint()));
            quadJobs.push_back({name,
                                {tile.column, tile.row, tile.rect.Size(), ClientToGeo(tile.rect),
                                 m_image.BitsPerPixel(), Prefs().ShadeIntensity},
                                reader,
                                nullptr});
        }
        const std::vector<const CElevationTile*> elevations =
            m_elevationTiles.Load(centers, *reader, ClientToGeo(quad.GetRect()), withRelief,
                                  m_environment.HasRegionDefinition());
        for (size_t i = 0; i < quadJobs.size(); ++i) {
            // The job becomes an owner of the tile, because KeepOnly may drop it from the cache
            // before the job has run. Without elevations this stays null.
            quadJobs[i].elevations = m_elevationTiles.Share(elevations[i]);
            jobs.push_back(std::move(quadJobs[i]));
        }
    }
    m_readAhead.Start(std::move(jobs));
}

std::shared_ptr<const CQuadReader> CMapCanvas::ShareReader(CViewQuad& quad) const {
    // Prefers a reader that is already there, from the quad or from the read-ahead, and opens the
    // quad only as a last resort. A quad that does not open stays listed, so that a drawing pass
    // can still report it.
    if (quad.GetReader()) return quad.ShareReader();
    if (auto held = m_readAhead.FindReader(CTileReadAhead::NameOf(quad))) return held;
    if (quad.Open() != QuadOpenResult::kOpened) return nullptr;
    // Taken before Close, so that the shared ownership keeps the reader alive after the quad has
    // let go of it.
    auto reader = quad.ShareReader();
    quad.Close();
    return reader;
}

int CMapCanvas::GetElevation(CGeoPoint point) const {
    // Looks only at tiles already held and reads no files, so LoadElevationsAround has to come
    // first for a point that has not been drawn. Overview levels give no elevation in either
    // method.
    const CElevationTile* tile =
        GetLevel() < MapScale::kOverviewLevels ? m_elevationTiles.GetElevationTile(point) : nullptr;
    return tile ? tile->GetElevationAt(point) : kNoElevation;
}

}  // namespace kest
