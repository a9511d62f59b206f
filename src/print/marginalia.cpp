/*
 * Works out the room that header, labels, key and profile take around a map, and draws them there.
 * The layout code asks GetBands first and takes the result off the page; Draw then stacks the same
 * bands around the finished map. Both use the same band heights and the same switches, so the
 * items must not change between the two calls.
 */
#include "print/marginalia.h"

#include <algorithm>

#include <QLocale>
#include <QPainter>

#include "geo/distance.h"
#include "platform/services/qt_clock.h"
#include "print/dots.h"
#include "print/map_key.h"
#include "views/grid/coordinate_grid.h"
#include "views/profile/profile_view.h"

namespace kest {
namespace {

constexpr int kHeaderBand = 30;
constexpr int kLabelBand = 26;
constexpr int kKeyBand = 108;
constexpr int kProfileBand = 240;
// Lies inside the bands and adds nothing to them: the profile is drawn in 240 - 6 = 234 dots.
constexpr int kGap = 6;
/// Of the north arrows on the left of the key, and of the remark on its right.
constexpr int kKeySideWidth = 150;
constexpr int kTextPoints = 7;

/// A long text gets a smaller font before it is cut.
void DrawHeader(QPainter& painter, const PixelRect& band, const QString& text) {
    constexpr int kLargestPoints = 9;
    constexpr int kSmallestPoints = 5;
    // If even 5 points are too wide, the loop ends with that size set and elidedText cuts the
    // text.
    for (int points = kLargestPoints; points >= kSmallestPoints; --points) {
        painter.setFont(PageFont(points));
        if (painter.fontMetrics().horizontalAdvance(text) <= band.Width()) break;
    }
    painter.drawText(band.ToQRect(), Qt::AlignCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, band.Width()));
}

// The scale holds for the latitude of the centre. An area 5 miles wide on 1000 dots gives about
// 8.05 metres per dot.
double MetersPerDot(const PixelRect& map, const CGeoRect& area) {
    const double miles = area.GetWidthDegrees() / DegreesLongitudePerMile(area.CenterPoint());
    return MilesToKilometers(miles) * 1000 / map.Width();
}

void DrawKey(QPainter& painter, const Marginalia& items, const PixelRect& band,
             const PixelRect& map, const CGeoRect& area) {
    constexpr int kBarsHeight = 64;
    const int left = band.left + kKeySideWidth;
    const int right = band.right - kKeySideWidth;
    // The bars stand 6 dots above the foot of the 108-dot band, which leaves the top 38 dots to
    // the scale text.
    const int barsTop = band.bottom - kBarsHeight - kGap;
    DrawNorthArrows(painter, {band.left, band.top + kGap, left, band.bottom}, area.CenterPoint(),
                    items.magneticNorth);
    DrawScaleBars(painter, {left, barsTop, right, barsTop + kBarsHeight}, MetersPerDot(map, area));

    painter.setFont(PageFont(kTextPoints));
    painter.drawText(PixelRect{left, band.top, right, barsTop}.ToQRect(), Qt::AlignCenter,
                     items.scaleText);
    painter.drawText(PixelRect{right, band.top, band.right, band.bottom}.ToQRect(),
                     Qt::AlignRight | Qt::AlignVCenter, items.remark);
}

/// The place that is selected on the profile gets the same yellow dot on the map.
void DrawProfileDot(QPainter& painter, const Marginalia& items, const PixelRect& map,
                    const CGeoRect& area) {
    constexpr double kRadius = 4;
    const CGeoPoint point =
        items.profile->GetData().Sample(items.profile->GetSelectedSample()).point;
    if (!area.ContainsPoint(point)) return;
    // Integer division would put a point inside the area at 0.
    const auto share = [](int64_t part, int64_t whole) {
        return static_cast<double>(part) / static_cast<double>(whole);
    };
    const QPointF offset(map.Width() * share(point.DeltaX(area.TopLeft()), area.Width()),
                         map.Height() * share(point.DeltaY(area.TopLeft()), area.Height()));
    painter.setBrush(items.greyscale ? Qt::white : Qt::yellow);
    painter.drawEllipse(map.TopLeft() + offset, kRadius, kRadius);
}

}  // namespace

// Left, top, right, bottom. With everything shown that is 26, 56, 26 and 374.
QMargins Marginalia::GetBands() const {
    const int labels = gridLabels ? kLabelBand : 0;
    return {labels, labels + (header.isEmpty() ? 0 : kHeaderBand), labels,
            labels + (key ? kKeyBand : 0) + (profile ? kProfileBand : 0)};
}

void Marginalia::DrawGrid(QPainter& painter, const PixelRect& map, const CGeoRect& area) const {
    if (!gridLines && !gridLabels) return;
    DrawCoordinateGrid(painter, map, area,
                       {.lines = gridLines, .labels = gridLabels, .blackLines = greyscale});
}

void Marginalia::Draw(QPainter& painter, const PixelRect& page, const PixelRect& map,
                      const CGeoRect& area) const {
    DrawGrid(painter, map, area);
    const QMargins bands = GetBands();
    // With no bands there is no frame either, just the map and its grid.
    if (bands.isNull()) return;

    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // A one-dot pen paints one dot past the right and bottom of a QRect. In a picture that would
    // fall outside the map, so the frame is drawn one smaller.
    painter.drawRect(map.ToQRect().adjusted(0, 0, printing ? 0 : -1, printing ? 0 : -1));

    const int top = map.top - bands.top();
    if (!header.isEmpty())
        DrawHeader(painter, {page.left, top, page.right, top + kHeaderBand}, header);

    // A map 500 dots wide gets 70 more on each side, so the key has 640; the page's edge still
    // limits it.
    const int spare = std::max(kLeastWidth - map.Width(), 0) / 2;
    const PixelRect column = map.Inflated(spare, 0).Intersected(page);
    // y moves down in the order in which GetBands adds up the bottom.
    int y = map.bottom + (gridLabels ? kLabelBand : 0);
    if (key) {
        DrawKey(painter, *this, {column.left, y, column.right, y + kKeyBand}, map, area);
        y += kKeyBand;
    }
    if (profile) {
        DrawProfileDot(painter, *this, map, area);
        profile->DrawIntoRect(painter, {column.left, y + kGap, column.right, y + kProfileBand},
                              {.hiRes = printing, .greyscale = greyscale, .withRangeEdges = false});
    }
    painter.restore();
}

QString FormatScale(double denominator) {
    return "1:" + QLocale(QLocale::English).toString(qRound64(denominator));
}

// GetDateText passes it on, and SetHeaderTemplate looks for this exact text.
QString FormatPrintDate() { return LocalDateTimeNow().date().toString("MM/dd/yy"); }

}  // namespace kest
