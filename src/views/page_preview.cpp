/*
 * Works out where the print area and the visible map fall on a thumbnail of the page, draws them,
 * and maps a pixel back to a place on the map. The constructor runs the chain once: the paper's
 * size, the room for the map in map pixels, the area centred in it, and its rectangle on the
 * thumbnail. Drawing and PixelToGeo both start from that last rectangle, so a change of the sheet
 * or the main map needs a new object.
 */
#include "views/page_preview.h"

#include <QPainter>

#include "prefs/kest_prefs.h"
#include "views/map_decorations.h"
#include "views/overview_view.h"

namespace kest {
namespace {

// Centred on the 140 by 166 map, a page of this size leaves 12 pixels on each side, enough for the
// shadow's offset of 8.
constexpr PixelSize kMaxPageSize{116, 142};
constexpr PixelPoint kShadowOffset{8, 8};
constexpr QColor kShadowGrey{150, 150, 150};
/// Thousandths of an inch in a unit of the marginalia.
constexpr double kMilsPerBandUnit = 1000.0 / 144;

/// The other pages of the property sheet export the area, and have no paper.
bool IsExporting() { return Prefs().PrintSettings.ExportTab != 0; }

/// `value` of `from` in the measure of `to`; 0 for an empty `from`.
int Rescale(double value, double from, double to) {
    return from > 0 ? RoundToInt(value * to / from) : 0;
}

}  // namespace

CPagePreview::CPagePreview(const CSheetArea& sheet, const PageLayout& layout,
                           const CMapCanvas& mainMap)
    : m_layout(layout),
      m_fullPage(sheet.IsFullPage()),
      m_area(sheet.GetArea()),
      m_areaOnMap(mainMap.GeoToClient(m_area)),
      m_mapClient(mainMap.GeoToClient(mainMap.GetVisibleArea())) {
    // GetPrintableRect divides by the paper's size, so neither side may be 0 when the calls below
    // reach it.
    m_layout.paper = m_layout.paper.expandedTo({1, 1});
    const QSizeF frame = GetMapFrameSize(sheet.IsFitToOnePage());
    m_areaOnPage = MapPrintableToPage(GetAreaInPrintable(frame), frame);
}

PixelRect CPagePreview::GetPageRect() const {
    // Paper of 8500 by 11000 becomes 109 by 142 pixels and starts at 15, 12.
    const PixelSize size = m_layout.paper.scaled(kMaxPageSize, Qt::KeepAspectRatio);
    const PixelSize spare = COverviewView::kMapSize - size;
    return PixelRect::FromSize({spare.width() / 2, spare.height() / 2}, size);
}

PixelRect CPagePreview::GetPrintableRect() const {
    const PixelRect page = GetPageRect();
    // On a page 109 pixels wide for 8500 mils, a margin of 500 takes 6 pixels; the fraction is
    // dropped.
    const auto across = [&](int mils) { return page.Width() * mils / m_layout.paper.width(); };
    const auto down = [&](int mils) { return page.Height() * mils / m_layout.paper.height(); };
    const QMargins& margins = m_layout.margins;
    return {page.left + across(margins.left()), page.top + down(margins.top()),
            page.right - across(margins.right()), page.bottom - down(margins.bottom())};
}

QSizeF CPagePreview::GetMapFrameSize(bool fitToPage) const {
    const QSizeF mils = QSizeF(m_layout.paper.shrunkBy(m_layout.margins))
                            .shrunkBy(QMarginsF(m_layout.marginalia) * kMilsPerBandUnit);
    if (mils.isEmpty()) return {0, 0};
    // The fitted frame keeps the proportions of the room on paper and just covers the area: 7500
    // by 10000 mils around an area of 300 by 200 map pixels give 300 by 400.
    if (fitToPage) return mils.scaled(m_areaOnMap.Size(), Qt::KeepAspectRatioByExpanding);
    return m_layout.magnification > 0 ? mils * (kPointsPerInch / (m_layout.magnification * 1000))
                                      : QSizeF(0, 0);
}

PixelRect CPagePreview::GetAreaInPrintable(QSizeF frame) const {
    // The spare is negative for an area larger than the frame, which then sticks out evenly on
    // both sides.
    const QSizeF spare = frame - m_areaOnMap.Size();
    return PixelRect::FromSize({RoundToInt(spare.width() / 2), RoundToInt(spare.height() / 2)},
                               m_areaOnMap.Size());
}

PixelRect CPagePreview::MapPrintableToPage(const PixelRect& area, QSizeF frame) const {
    const PixelRect page = GetPageRect();
    const auto across = [&](int band) {
        return Rescale(RoundToInt(band * kMilsPerBandUnit), m_layout.paper.width(), page.Width());
    };
    const auto down = [&](int band) {
        return Rescale(RoundToInt(band * kMilsPerBandUnit), m_layout.paper.height(), page.Height());
    };
    const PixelRect printable = GetPrintableRect();
    const QMargins& bands = m_layout.marginalia;
    const PixelRect room{printable.left + across(bands.left()), printable.top + down(bands.top()),
                         printable.right - across(bands.right()),
                         printable.bottom - down(bands.bottom())};

    // For an empty frame Rescale returns 0, so the area shrinks to the room's top left corner.
    const auto x = [&](int pixel) {
        return room.left + Rescale(pixel, frame.width(), room.Width());
    };
    const auto y = [&](int pixel) {
        return room.top + Rescale(pixel, frame.height(), room.Height());
    };
    return {x(area.left), y(area.top), x(area.right), y(area.bottom)};
}

PixelRect CPagePreview::GetVisiblePart() const {
    if (m_areaOnMap.IsEmpty()) return {};
    // The area's scale is carried on beyond its edges. For an area at 100 to 300 on the map and 40
    // to 90 on the page, a client edge at 0 comes out at 15.
    const auto x = [this](int pixel) {
        return m_areaOnPage.left +
               Rescale(pixel - m_areaOnMap.left, m_areaOnMap.Width(), m_areaOnPage.Width());
    };
    const auto y = [this](int pixel) {
        return m_areaOnPage.top +
               Rescale(pixel - m_areaOnMap.top, m_areaOnMap.Height(), m_areaOnPage.Height());
    };
    return {x(m_mapClient.left), y(m_mapClient.top), x(m_mapClient.right), y(m_mapClient.bottom)};
}

// Reverses the placing of the area on the page. A pixel outside the area leads beyond its bounds
// in proportion, and the 64-bit sum leaves room for that. If the area has no width on the page,
// the result is its left edge.
CGeoPoint CPagePreview::PixelToGeo(PixelPoint point) const {
    const PixelPoint offset = point - m_areaOnPage.TopLeft();
    return {int64_t{m_area.left} +
                Rescale(offset.x(), m_areaOnPage.Width(), static_cast<double>(m_area.Width())),
            int64_t{m_area.top} +
                Rescale(offset.y(), m_areaOnPage.Height(), static_cast<double>(m_area.Height()))};
}

void CPagePreview::Draw(QPainter& painter, std::optional<PixelPoint> hover) const {
    // The paper is opaque and has to go first, or it would cover the area and the frames.
    if (!IsExporting()) DrawPaper(painter);
    DrawArea(painter);
    const PixelRect visible = GetVisiblePart();
    DrawFrame(painter, visible, kNavy, 2);
    if (hover) DrawFrame(painter, visible.Translated(*hover - visible.CenterPoint()), Qt::blue, 2);
    DrawCaption(painter, COverviewView::kCaptionStrip,
                IsExporting() ? "Export Area" : m_layout.pageName,
                IsExporting() ? QColor(Qt::red) : kNavy);
}

void CPagePreview::DrawPaper(QPainter& painter) const {
    const PixelRect page = GetPageRect();
    const QRect paper = page.ToQRect().adjusted(0, 0, 1, 1);
    painter.fillRect(paper.translated(kShadowOffset), kShadowGrey);
    painter.fillRect(paper, Qt::white);

    const PixelRect printable = GetPrintableRect();
    painter.setPen(QPen(kShadowGrey, 1, Qt::DotLine));
    for (const int x : {printable.left, printable.right})
        painter.drawLine(x, page.top + 1, x, page.bottom - 1);
    for (const int y : {printable.top, printable.bottom})
        painter.drawLine(page.left + 1, y, page.right - 1, y);
}

void CPagePreview::DrawArea(QPainter& painter) const {
    PixelRect area = m_areaOnPage;
    if (m_fullPage) {
        const PixelRect printable = GetPrintableRect();
        area = area.Intersected(printable);
        // Rounding must not leave a gap beside the margin.
        if (area.right == printable.right - 1) ++area.right;
    }
    // drawLine includes its end point, so the diagonals reach the right and bottom edges
    // themselves, and the frame is given one pixel more to enclose them.
    DrawFrame(painter, {area.left, area.top, area.right + 1, area.bottom + 1}, Qt::red, 1);
    painter.setPen(Qt::red);
    painter.drawLine(area.left, area.top, area.right, area.bottom);
    painter.drawLine(area.left, area.bottom, area.right, area.top);
}

}  // namespace kest
