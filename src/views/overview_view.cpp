/*
 * Draws a small map with a marker frame for what a neighbouring view shows, and turns clicks on it
 * into moves of the main map. Level codes lead either to a live map, centred through the canvas,
 * or to a fixed picture of the document. Painting and the mouse handlers ask GetPagePreview first,
 * since a preview takes the map's place. HoverMarkerAt serves both the hover frame and the click,
 * which keeps the two in agreement. Markers, previews and mouse input need Attach to have been
 * called.
 */
#include "views/overview_view.h"

#include <algorithm>
#include <utility>

#include <QMouseEvent>
#include <QPainter>

#include "core/text_constants.h"
#include "document/kest_doc.h"
#include "platform/services/status.h"
#include "views/kest_view.h"
#include "views/map_decorations.h"

namespace kest {
namespace {

constexpr PixelRect kMapRect = PixelRect::FromSize(COverviewView::kMapSize);
/// Where the picture of North America shows Alaska.
constexpr PixelRect kAlaskaInset{28, 30, 57, 55};
constexpr QColor kNoImageGrey{150, 150, 150};
constexpr int kSmallMarker = 8;
/// The main map's moves move an overview by a few of its pixels, and one by more than the
/// overview's width draws it anew, so its image reaches a pane's width around it. The main map's
/// margin would make it sixty times as large as what it shows.
constexpr int kImageMargin = COverviewView::kMapSize.width();

constexpr int kMagnifierTop = 183;
constexpr int kMagnifierSize = 140;
constexpr int kMagnifierZoom = 3;

/// Widens a span too short to be seen to seven pixels, which have a middle one.
void GrowMarker(int& start, int& end) {
    // A span of 1 grows by 3 on each side to 7; a span of 2 grows to 8 and then gives up its last
    // pixel. Spans of 7 or more stay as they are.
    const int growth = (kSmallMarker - (end - start)) / 2;
    if (growth <= 0) return;
    start -= growth;
    end += growth;
    if (end - start == kSmallMarker) --end;
}

/// Returns the frame as drawn.
PixelRect DrawMarker(QPainter& painter, PixelRect marker, QColor color) {
    if (marker.IsEmpty()) return {};
    GrowMarker(marker.left, marker.right);
    GrowMarker(marker.top, marker.bottom);
    DrawFrame(painter, marker, color, 2);
    return marker;
}

}  // namespace

COverviewView::COverviewView(CMapEnvironment& environment, CKestDoc& doc, QWidget* parent)
    : CMapView(environment, doc, {.mainMap = false, .margin = kImageMargin}, parent) {
    setAccessibleName("Overview map");
}

void COverviewView::Attach(CKestView& mainView, COverviewView* upper) {
    m_mainView = &mainView;
    m_upper = upper;
}

void COverviewView::CenterOn(CGeoPoint& center, int level, double magnification, bool square) {
    center = GetEnvironment().ClampToRegion(center);
    if (level == 0) level = GetLevel();
    if (level > 0 && level < kFirstPictureLevel) {
        CMapCanvas& canvas = GetCanvas();
        const bool holdsWholeRegion = level == 1 && GetEnvironment().IsAlaska();
        // The scale is set anew for a new level, a named magnification or a far centre; level 1 in
        // Alaska is exempt from the distance test. A magnification of 0 becomes 1 here, even when
        // the level stays.
        if (level != GetLevel() || magnification > 0 ||
            (!holdsWholeRegion && canvas.IsFarFrom(center))) {
            canvas.ClearMapCache();
            canvas.SetScale(MapScale::ForLevel(GetDocument(), level, center,
                                               magnification > 0 ? magnification : 1));
        }
        canvas.CenterOn(center, square ? PixelSize(kMapSize.width(), kMapSize.width()) : kMapSize);
        canvas.UpdateViewArea();
    }
    Invalidate();
}

void COverviewView::ShowCode(int code, CGeoPoint center) {
    // Reset before the branch, because ShowPicture may narrow the area and sets its own caption.
    m_rcAllowed = kMapRect;
    m_strCaption.clear();
    if (code > MapScale::kOverviewLevels) {
        // Naming the magnification starts afresh, as the catalogs or the dimming may have changed.
        CenterOn(center, code - MapScale::kOverviewLevels, 1);
    } else {
        ShowPicture(code);
    }
}

void COverviewView::ShowPicture(int index) {
    const COverviewTile& picture = GetDocument().m_aOverviewTiles.at(index);
    GetCanvas().ShowPicture(kFirstPictureLevel + index, picture.bounds, kMapSize, picture.image);
    m_strCaption = picture.m_strName;
    // Only the lower overview, showing the first picture, is confined to the inset. GetMarker then
    // cuts the frame to it and HoverMarkerAt keeps the hover inside.
    if (m_upper && index == 0 && GetEnvironment().IsAlaska()) m_rcAllowed = kAlaskaInset;
    Invalidate();
}

// Built afresh on each call, so it follows the sheet's layout and the main map as they are now.
std::optional<CPagePreview> COverviewView::GetPagePreview() const {
    const CSheetArea* sheet = m_mainView ? m_mainView->GetSheet() : nullptr;
    const std::optional<PageLayout> layout = sheet ? sheet->GetPageLayout() : std::nullopt;
    if (!layout) return std::nullopt;
    return CPagePreview(*sheet, *layout, m_mainView->GetCanvas());
}

PixelRect COverviewView::GetMarker() const {
    if (!m_mainView) return {};
    const CMapCanvas& watched = m_upper ? m_upper->GetCanvas() : m_mainView->GetCanvas();
    const PixelRect shown = GetCanvas().GeoToClient(watched.GetVisibleArea());
    PixelRect marker = shown;
    if (m_upper) {
        marker = {std::max(shown.left, m_rcAllowed.left), std::max(shown.top, m_rcAllowed.top),
                  std::min(shown.right, m_rcAllowed.right),
                  std::min(shown.bottom, m_rcAllowed.bottom)};
    }
    // A watched view smaller than one pixel here can map to an empty span: with both edges at 50,
    // right becomes 51, and DrawMarker can then widen it.
    marker.right = std::max(shown.left + 1, marker.right);
    marker.bottom = std::max(shown.top + 1, marker.bottom);
    return marker;
}

// The marker is centred on the mouse and then pushed back inside the allowed area. With that area
// from 0 to 140, a left edge at -12 moves it by 12, and a right edge at 150 by -10. The right and
// bottom shifts come last, so they win for a marker too large to fit.
PixelRect COverviewView::HoverMarkerAt(PixelPoint point) const {
    PixelRect hover = GetMarker();
    hover = hover.Translated(point - hover.CenterPoint());
    hover = hover.Translated(
        {std::max(0, m_rcAllowed.left - hover.left), std::max(0, m_rcAllowed.top - hover.top)});
    return hover.Translated({std::min(0, m_rcAllowed.right - hover.right),
                             std::min(0, m_rcAllowed.bottom - hover.bottom)});
}

void COverviewView::SetHover(const PixelRect& hover) {
    if (std::exchange(m_rcHover, hover) != hover) update();
}

// A preview uses no map image, so pending work waits until no preview is shown.
bool COverviewView::NeedsLoad() const { return CMapView::NeedsLoad() && !GetPagePreview(); }

void COverviewView::OnDraw(QPainter& painter) {
    painter.fillRect(rect(), kSilver);
    if (const std::optional<CPagePreview> preview = GetPagePreview()) {
        // The lower overview stays blank during a preview. The upper one takes the hover's corner
        // as the mouse pixel, as mouseMoveEvent stored it.
        if (!m_upper)
            preview->Draw(painter,
                          m_rcHover.IsEmpty() ? std::nullopt : std::optional(m_rcHover.TopLeft()));
    } else if (GetCanvas().GetImage().IsEmpty()) {
        painter.fillRect(rect(), kNoImageGrey);
    } else {
        DrawOverview(painter);
        DrawMagnifier(painter);
    }
}

void COverviewView::DrawOverview(QPainter& painter) const {
    painter.setClipRect(kMapRect.ToQRect());
    if (!IsPicture()) MaskOutsideRegion(painter, kMapRect, kSilver);
    GetCanvas().DrawCachedImage(painter);

    // MaskOutsideRegion took the outside of the region out of the clip. The marker may lie across
    // that border, so the whole map area is opened again.
    painter.setClipRect(kMapRect.ToQRect());
    const PixelRect marker = DrawMarker(painter, GetMarker().Intersected(kMapRect), kNavy);
    // A framed marker below 8 pixels both ways is 7 by 7 after growing, and the fill covers the 3
    // by 3 left inside its frame.
    if (marker.Width() < kSmallMarker && marker.Height() < kSmallMarker) {
        painter.fillRect(marker.Inflated(-2, -2).Intersected(marker).ToQRect(), Qt::yellow);
    }
    DrawMarker(painter, m_rcHover, Qt::blue);
    painter.setClipping(false);
    DrawCaption(painter, kCaptionStrip, m_strCaption);
}

PixelSize COverviewView::GetMagnifierSourceSize() const {
    // A pane 200 high leaves 17 pixels and so 5 source rows; at 183 or less the height is 0. The
    // width is 46 in either case.
    const int room = std::clamp(height() - kMagnifierTop, 0, kMagnifierSize);
    return {kMagnifierSize / kMagnifierZoom, room / kMagnifierZoom};
}

void COverviewView::SetMagnifierImage(const QImage& source) {
    if (source.isNull() && m_magnifier.isNull()) return;
    m_magnifier = source;
    update(rect().adjusted(0, kMagnifierTop, 0, 0));
}

void COverviewView::DrawMagnifier(QPainter& painter) const {
    if (m_magnifier.isNull()) return;
    const PixelRect lens =
        PixelRect::FromSize({0, kMagnifierTop}, m_magnifier.size() * kMagnifierZoom);
    // Without smoothing each source pixel stays a hard 3 by 3 block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(lens.ToQRect(), m_magnifier);
    // The middle of the enlarged pixel under the mouse.
    const PixelPoint hotspot(m_magnifier.width() / 2, m_magnifier.height() / 2);
    // In a source 46 wide, pixel 23 covers 69 to 71, and the added 1 hits the middle at 70.
    DrawDot(painter, lens.TopLeft() + hotspot * kMagnifierZoom + PixelPoint(1, 1), Qt::blue,
            Qt::red);

    const PixelRect caption =
        PixelRect::FromSize({0, lens.bottom + 2}, {lens.Width(), kCaptionStrip.Height()});
    if (caption.bottom < height()) DrawCaption(painter, caption, "Hotspot Magnifier");
}

void COverviewView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_mainView || !GetCanvas().IsPositioned()) return;
    if (GetEnvironment().IsBusy()) return setCursor(Qt::WaitCursor);

    const bool previewing = GetPagePreview().has_value();
    // In a preview only the upper overview reacts. Otherwise a marker that equals the allowed area
    // has nowhere to go.
    if (previewing ? bool(m_upper) : !CanScroll()) {
        unsetCursor();
        if (!previewing) SetStatusMessage("Can't scroll map outside current region");
        return;
    }
    setCursor(GetCursorTable()[MapCursor::kPan]);
    SetHover(previewing ? PixelRect::FromSize(event->pos(), {1, 1}) : HoverMarkerAt(event->pos()));
    if (!previewing)
        m_mainView->GetFrame().SetCursorPosition(ClientToGeo(m_rcHover.CenterPoint()), true);
    SetStatusMessage(hint::kScrollOverview);
}

void COverviewView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_mainView || !GetCanvas().IsPositioned() ||
        GetEnvironment().IsBusy())
        return;
    if (const std::optional<CPagePreview> preview = GetPagePreview()) {
        if (!m_upper) m_mainView->GoTo(preview->PixelToGeo(event->pos()));
    } else if (m_mainView->DropClickPoint()) {
    } else if (CanScroll()) {
        m_mainView->GoTo(ClientToGeo(HoverMarkerAt(event->pos()).CenterPoint()));
    }
}

void COverviewView::leaveEvent(QEvent*) { SetHover({}); }

}  // namespace kest
