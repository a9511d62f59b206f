/*
 * Turns an area of one map level into a grid of pixels and works out how many printer dots a pixel
 * takes. The constructor settles both once: the pixels from the level's units per pixel, then the
 * dots from the settings, the room on the page and the ground size of a pixel. Page counts, page
 * bounds and printed sizes are all derived from these stored numbers, which keeps them in step.
 */
#include "print/sheet_geometry.h"

#include <algorithm>
#include <ratio>

#include "document/kest_doc.h"
#include "geo/distance.h"
#include "print/dots.h"
#include "print/sheet_settings.h"

namespace kest {
namespace {

// Half a 72nd of an inch to the pixel, which makes 144 pixels to the inch.
constexpr double kSuggestedMagnification = 0.5;
// What the preferences accept; a file edited by hand may hold anything.
constexpr float kMinPercent = 25;
constexpr float kMaxPercent = 400;
constexpr int kMinScale = 10'000;
constexpr int kMaxScale = 10'000'000;
/// A map's lettering printed smaller than this share of its size is too small to be read.
using LeastLegibleShare = std::ratio<2, 3>;

// At least 1, because fitting to one page divides by these counts.
int WholePixels(int64_t units, int unitsPerPixel) {
    return std::max(1, RoundToInt(static_cast<double>(units) / unitsPerPixel));
}

// The floor of 1 on the east-west factor keeps the width from becoming zero; at a custom scale, a
// zero would reach the divisions in GetPixelsPerPage.
QSizeF GroundPerPixel(const MapScale& scale, CGeoPoint center) {
    const QSizeF points(FixedToDegrees(scale.unitsPerPixelX) * std::max(GetMapScaleX(center, 1), 1),
                        FixedToDegrees(scale.unitsPerPixelY) * GetMapScaleY(center, 1));
    return points * kDotsPerPoint;
}

}  // namespace

int CSheetGeometry::ChooseLevel(const CKestDoc& doc, int viewLevel, const SheetSettings& settings) {
    const int level = std::max(viewLevel, 1);
    if (!settings.UseCustomScale || settings.CustomScaleType != CustomScaleMode::kScale)
        return level;
    const int64_t printScale = std::clamp(settings.CustomScale, kMinScale, kMaxScale);
    // A level's lettering is that of its printed series, which the print shows at the ratio of
    // the two scales. Coarser levels only ever enlarge theirs.
    for (int coarser = std::min(level, doc.m_nLevels); coarser > 1; --coarser) {
        // Multiplied crosswise to stay in whole numbers. For a print at 1:100,000, a 1:24,000
        // level fails (72,000 against 200,000) and a 1:100,000 level passes (300,000).
        if (doc.m_aLevels.at(coarser).srcScale * LeastLegibleShare::den >=
            printScale * LeastLegibleShare::num)
            return coarser;
    }
    return 1;
}

// The initialisers build on each other: m_pixels needs m_scale, and ChooseDotsPerPixel reads
// m_frame, m_pixels and m_groundPerPixel. The fields must therefore stay declared in this order.
CSheetGeometry::CSheetGeometry(const CKestDoc& doc, int level, const CGeoRect& area,
                               const SheetSettings& settings, PixelSize frame)
    : m_area(area),
      m_frame(frame.expandedTo({1, 1})),
      m_scale(MapScale::ForLevel(doc, level, area.CenterPoint())),
      m_pixels(WholePixels(area.Width(), m_scale.unitsPerPixelX),
               WholePixels(area.Height(), m_scale.unitsPerPixelY)),
      m_groundPerPixel(GroundPerPixel(m_scale, area.CenterPoint())),
      m_dotsPerPixel(ChooseDotsPerPixel(settings)),
      m_onePage(settings.FullPage || settings.FitsOnePage()) {}

QSizeF CSheetGeometry::ChooseDotsPerPixel(const SheetSettings& settings) const {
    const auto square = [](double side) { return QSizeF(side, side); };
    if (settings.FitsOnePage()) {
        // The tighter direction decides, so that the area fits both ways.
        return square(std::min(1.0 * m_frame.width() / m_pixels.width(),
                               1.0 * m_frame.height() / m_pixels.height()));
    }
    if (!settings.UseCustomScale) return square(kSuggestedMagnification * kDotsPerPoint);
    if (settings.CustomScaleType == CustomScaleMode::kPercent) {
        // With the limit as its first argument, std::min returns 400 for a NaN, where std::clamp
        // would let the NaN through.
        const float percent = std::max(kMinPercent, std::min(kMaxPercent, settings.CustomMag));
        return square(percent / 100 * kDotsPerPoint);
    }
    // Pixels are not quite square on the ground, and the scale has to hold both ways.
    return m_groundPerPixel / std::clamp(settings.CustomScale, kMinScale, kMaxScale);
}

CGeoRect CSheetGeometry::GetAreaOf(const PixelRect& pixels) const {
    const auto x = [this](int64_t pixel) {
        return SaturateTo<int32_t>(m_area.left + pixel * m_scale.unitsPerPixelX);
    };
    const auto y = [this](int64_t pixel) {
        return ClampLatitude(m_area.top + pixel * m_scale.unitsPerPixelY);
    };
    CGeoRect area;
    area.left = x(pixels.left);
    area.top = y(pixels.top);
    area.right = x(pixels.right);
    area.bottom = y(pixels.bottom);
    return area;
}

double CSheetGeometry::GetMagnification() const { return m_dotsPerPixel.height() / kDotsPerPoint; }

// At a custom scale this gives the chosen n back, since the dots are the ground size divided by n.
// With square pixels it holds across the page and can differ slightly down it.
double CSheetGeometry::GetScaleDenominator() const {
    return m_groundPerPixel.width() / m_dotsPerPixel.width();
}

PixelSize CSheetGeometry::GetPrintedSize(PixelSize pixels) const {
    return {std::max(1, RoundToInt(pixels.width() * m_dotsPerPixel.width())),
            std::max(1, RoundToInt(pixels.height() * m_dotsPerPixel.height()))};
}

PixelSize CSheetGeometry::GetPixelsPerPage() const {
    // An area that was made to fit must not lose its last pixel to rounding.
    constexpr double kSlack = 1e-6;
    // At least 1 even if a single pixel prints larger than the page, because GetPageCount divides
    // by these.
    return {std::max(1, FloorToInt(m_frame.width() / m_dotsPerPixel.width() + kSlack)),
            std::max(1, FloorToInt(m_frame.height() / m_dotsPerPixel.height() + kSlack))};
}

QSize CSheetGeometry::GetPageCount() const {
    if (m_onePage) return {1, 1};
    const PixelSize page = GetPixelsPerPage();
    return {static_cast<int>(CeilDiv(m_pixels.width(), page.width())),
            static_cast<int>(CeilDiv(m_pixels.height(), page.height()))};
}

PixelRect CSheetGeometry::GetPage(int column, int row) const {
    // If the area is larger than the page, its north-west part is printed and the rest left out.
    if (m_onePage) return PixelRect::FromSize(m_pixels.boundedTo(GetPixelsPerPage()));
    const QSize count = GetPageCount();
    // One page's right edge is the next one's left, so no pixel is lost or printed twice. With
    // 1,000 pixels and 400 to a page, 3 pages split at 333 and 666.
    const auto x = [&](int64_t n) {
        return static_cast<int>(m_pixels.width() * n / count.width());
    };
    const auto y = [&](int64_t n) {
        return static_cast<int>(m_pixels.height() * n / count.height());
    };
    return {x(column), y(row), x(column + 1), y(row + 1)};
}

}  // namespace kest
