// Keeping the canvas's image in step with its visible area.

#include "mapdata/qimage_bridge.h"

#include <algorithm>
#include <utility>
#include <vector>
#include "views/canvas/map_canvas.h"
#include "views/canvas/parallel_for.h"

namespace kest {
namespace {

constexpr int kImageBits = 32;
constexpr int kWidthStep = 32;
/// Before drawing, at least a tile's worth of the margin must be left, within these limits, so
/// that the tiles at the edge are kept whole and not decoded again. An image with a narrower
/// margin moves at each drawing after a move.
constexpr int kMinSpare = 256;
constexpr int kMaxSpare = 448;
/// Alaska's coarsest map is one tile, which an overview holds whole.
constexpr PixelSize kAlaskaOverviewSize{1260, 945};

/// By how much to move a span to bring it within the limits; its start has priority.
int64_t SlideWithin(int64_t start, int64_t end, int64_t first, int64_t last) {
    if (start < first) return first - start;
    return end > last ? last - end : 0;
}

int64_t RoundToPixels(int64_t units, int unitsPerPixel) {
    return unitsPerPixel == 1 ? units : int64_t{DivRound(units, unitsPerPixel)} * unitsPerPixel;
}

MapScale ScaleToShow(int level, int unitsPerPixelX, int unitsPerPixelY, double magnification) {
    return {.level = level,
            .unitsPerPixelX = unitsPerPixelX,
            .unitsPerPixelY = unitsPerPixelY,
            .magnification = magnification};
}

/// Moves the pixels of `image` by `shift` on all cores. Each band of rows reads rows that only
/// later bands overwrite, so the bands go one after the other, from where the rows move towards.
void ShiftPixels(RasterImage& image, PixelPoint shift) {
    constexpr int kRowsPerJob = 32;
    const int height = image.Height();
    const int band = shift.y() == 0 ? height : std::min(std::abs(shift.y()), height);
    for (int done = 0; done < height; done += band) {
        const int top = shift.y() > 0 ? std::max(0, height - done - band) : done;
        const int bottom = shift.y() > 0 ? height - done : std::min(height, done + band);
        ParallelFor(CeilDiv(bottom - top, kRowsPerJob), [&](size_t job) {
            const int first = top + static_cast<int>(job) * kRowsPerJob;
            const int end = std::min(bottom, first + kRowsPerJob);
            image.CopyArea(image, {0, first - shift.y(), image.Width(), end - shift.y()}, shift.x(),
                           first);
        });
    }
}

}  // namespace

bool CMapCanvas::UpdateViewArea() {
    if (GetLevel() == 0 || !IsPositioned()) return false;
    if (m_bPinned) {
        FindVisibleQuads(true);  // The scale may have changed under them.
        return false;
    }

    const ImagePlan plan = PlanImage();
    const PixelRect planned =
        PixelRect::FromSize(ToClient(plan.area.left, plan.area.top), plan.size);
    if (planned.Intersects(GetImageRect())) {
        m_bCacheEmpty = false;
        if (planned.Size() == GetImageRect().Size() &&
            (plan.area == m_rcImageGeo || CoversWhatIsNeeded()))
            return false;
        if (MoveImage(plan)) return true;
    }
    ClearMapCache();
    if (CreateImage(plan)) {
        FindVisibleQuads();
        FillImage();
    }
    return true;
}

CMapCanvas::ImagePlan CMapCanvas::PlanImage() const {
    const CGeoRect region = m_environment.GetRegionBounds();
    if (!m_options.mainMap && GetLevel() == 1 && m_environment.IsAlaska())
        return {GeoExtent::Of(region), kAlaskaOverviewSize};

    const int margin = m_options.margin;
    PixelSize size = m_visibleSize + PixelSize(2 * margin, 2 * margin);
    size.rwidth() += kWidthStep - size.width() % kWidthStep;
    GeoExtent area = ExtentAt(m_rcVisible.left - int64_t{margin} * m_scale.unitsPerPixelX,
                              m_rcVisible.top - int64_t{margin} * m_scale.unitsPerPixelY, size);
    if (m_options.mainMap) {
        area = area.Translated(SlideWithin(area.left, area.right, region.left, region.right),
                               SlideWithin(area.top, area.bottom, region.top, region.bottom));
    }
    // Whole pixels from the visible area, which need not lie on the grid of the scale.
    return {
        ExtentAt(
            m_rcVisible.left + RoundToPixels(area.left - m_rcVisible.left, m_scale.unitsPerPixelX),
            m_rcVisible.top + RoundToPixels(area.top - m_rcVisible.top, m_scale.unitsPerPixelY),
            size),
        size};
}

bool CMapCanvas::CoversWhatIsNeeded() const {
    PixelRect needed = PixelRect::FromSize(m_visibleSize);
    if (m_bDrawing) {
        needed = needed.Inflated(std::clamp(m_scale.tilePixels.width(), kMinSpare, kMaxSpare),
                                 std::clamp(m_scale.tilePixels.height(), kMinSpare, kMaxSpare));
    }
    return GetImageRect().Contains(needed.Intersected(GetRegionRect()));
}

bool CMapCanvas::CreateImage(const ImagePlan& plan) {
    if (m_image.IsEmpty()) m_image = std::move(m_spareImage);
    if (Failed(m_image.AllocateUnfilled(plan.size.width(), plan.size.height(), kImageBits)))
        return false;
    m_rcImageGeo = plan.area;
    return true;
}

void CMapCanvas::FillImage() {
    CRectList withoutMaps;
    withoutMaps.AddRect(GetImageRect());
    withoutMaps.Subtract(m_pending);
    FillInBands(withoutMaps, m_options.noMapShade);
    FillPendingAreas();
}

bool CMapCanvas::MoveImage(const ImagePlan& plan) {
    const PixelRect before = GetImageRect();
    const PixelPoint shift = before.TopLeft() - ToClient(plan.area.left, plan.area.top);
    if (plan.size == before.Size()) {
        ShiftPixels(m_image, shift);
    } else {
        RasterImage resized;
        if (Failed(resized.Allocate(plan.size.width(), plan.size.height(), kImageBits)))
            return false;
        resized.CopyArea(m_image, m_image.Bounds(), shift.x(), shift.y());
        m_image = std::move(resized);
    }
    m_rcImageGeo = plan.area;
    m_elevationTiles.KeepOnly(GetImageArea());
    m_readAhead.KeepWithin(GetImageArea());
    if (m_pStreets) m_pStreets->KeepOnly(GetImageArea());
    m_pending.ClipTo(GetImageRect());
    FindVisibleQuads();

    CRectList exposed;
    exposed.AddRect(GetImageRect());
    exposed.Subtract(before);
    FillInBands(exposed, m_options.noMapShade);
    for (const PixelRect& strip : exposed) m_pending.AddRect(strip, m_quads);
    FillPendingAreas();
    return true;
}

bool CMapCanvas::ShowArea(int level, const CGeoRect& area, PixelSize size, double magnification) {
    if (area.IsEmpty() || size.isEmpty()) return false;
    const MapScale scale =
        ScaleToShow(level, RoundToInt(static_cast<double>(area.Width()) / size.width()),
                    RoundToInt(static_cast<double>(area.Height()) / size.height()), magnification);
    if (!Pin(scale, area.TopLeft(), size)) return false;
    FindVisibleQuads();
    FillImage();
    return true;
}

bool CMapCanvas::ShowPicture(int level, const CGeoRect& area, PixelSize size,
                             const RasterImage& picture) {
    if (area.IsEmpty() || size.isEmpty()) return false;
    const MapScale scale = ScaleToShow(level, CeilDiv(area.Width(), size.width()),
                                       CeilDiv(area.Height(), size.height()), 1);
    if (!Pin(scale, area.TopLeft(), size)) return false;
    m_image.Fill(kPendingShade);
    m_image.CopyArea(picture);
    return true;
}

bool CMapCanvas::Pin(const MapScale& scale, CGeoPoint northWest, PixelSize size) {
    m_bPinned = false;
    SetScale(scale);
    SetVisibleArea(northWest, size);
    m_bPinned = CreateImage({m_rcVisible, size});
    return m_bPinned;
}

void CMapCanvas::ClearMapCache() {
    m_rcImageGeo = {};
    if (!m_image.IsEmpty()) m_spareImage = std::move(m_image);
    m_pending.RemoveAll();
    m_quads.RemoveAll();
    m_elevationTiles.KeepOnly({});
    m_readAhead.KeepWithin({});
    m_pStreets.reset();
    m_bPinned = false;
    m_bCacheEmpty = true;
}

void CMapCanvas::FillPendingAreas() { FillInBands(m_pending, kPendingShade); }

void CMapCanvas::FillInBands(const CRectList& rects, uint8_t shade) {
    // The first touch of so much memory is slow, so bands of it are shared out.
    constexpr int kBandRows = 64;
    const PixelPoint origin = GetImageRect().TopLeft();
    std::vector<ImageArea> bands;
    for (const PixelRect& rect : rects) {
        const ImageArea area = ToImageArea(rect.Translated(-origin));
        for (int top = area.top; top < area.bottom; top += kBandRows)
            bands.push_back({area.left, top, area.right, std::min(top + kBandRows, area.bottom)});
    }
    ParallelFor(bands.size(), [&](size_t i) { m_image.FillArea(bands[i], shade); });
}

}  // namespace kest
