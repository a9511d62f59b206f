/*
 * Draws the key of a printed map: two scale bars, one above the other, and the north arrows with
 * an optional magnetic one. Both entry points save the painter, set the common pen, brush and
 * font, let the helpers draw in dots, and restore it. The helpers rely on that style and may
 * change the brush without putting it back.
 */
#include "print/map_key.h"

#include <QPainter>
#include <cmath>
#include <utility>

#include "geo/geo_context.h"
#include "geo/geo_format.h"
#include "geo/mag_declination.h"
#include "print/dots.h"
#include "print/marginalia.h"

namespace kest {
namespace {

constexpr int kLabelPoints = 6;
constexpr int kLabelHeight = 16;
constexpr int kBarThickness = 6;
/// Room beside the bars for the name of the unit.
constexpr int kUnitRoom = 70;

struct LengthUnit {
    const char* name;
    double meters;
};

/// The longest of 1, 2, 4 or 5 times a power of ten that fits, and into how many round steps it
/// divides.
std::pair<double, int> RoundLength(double longest) {
    // Needs a positive length. For 3.7 the power is 1; 5 and 4 are too long, so the result is 2 in
    // 4 steps of 0.5. For 1.5 not even 2 fits, and the power itself is taken.
    const double power = std::pow(10, std::floor(std::log10(longest)));
    for (const auto& [digit, steps] : {std::pair(5, 5), {4, 4}, {2, 4}}) {
        if (digit * power <= longest) return {digit * power, steps};
    }
    return {power, 4};
}

void DrawLabel(QPainter& painter, QPointF center, const QString& text) {
    // The rectangle is empty and only marks the point: centring puts the middle of the text there,
    // and TextDontClip lets it extend beyond.
    painter.drawText(QRectF(center, QSizeF()), Qt::AlignCenter | Qt::TextDontClip, text);
}

/// Takes the small unit where the bar would be shorter than one of the large.
void DrawScaleBar(QPainter& painter, const PixelRect& rect, double metersPerDot, LengthUnit large,
                  LengthUnit small) {
    // The room is taken off both sides because the bar is centred, though the name stands only on
    // the right. A rectangle of 140 dots or less gets no bar, which also keeps zero and negative
    // values from the logarithm.
    const double longest = (rect.Width() - 2 * kUnitRoom) * metersPerDot;
    if (longest <= 0) return;
    // If 800 metres fit, that is less than a mile, so the bar counts in feet: about 2600 fit,
    // which gives 2000 in 4 steps of 500.
    const LengthUnit& unit = longest >= large.meters ? large : small;
    const auto [length, steps] = RoundLength(longest / unit.meters);
    // The length of one step in dots, left unrounded so that the bar stays true to scale.
    const double step = length * unit.meters / metersPerDot / steps;
    const QPointF start(rect.CenterPoint().x() - step * steps / 2, rect.top + kLabelHeight);
    constexpr int kLeastLabelStep = 32;

    // Runs one past the last box, since a bar of 4 boxes has 5 labels.
    for (int i = 0; i <= steps; ++i) {
        const QPointF corner = start + QPointF(i * step, 0);
        // Labels closer than 32 dots would run into each other, so a tighter bar shows only its
        // two ends.
        if (step >= kLeastLabelStep || i % steps == 0) {
            DrawLabel(painter, corner - QPointF(0, kLabelHeight / 2.0),
                      QString::number(length * i / steps));
        }
        painter.setBrush(i % 2 == 0 ? Qt::black : Qt::white);
        if (i < steps) painter.drawRect(QRectF(corner, QSizeF(step, kBarThickness)));
    }
    painter.drawText(start + QPointF(steps * step + kBarThickness, kBarThickness + 1), unit.name);
}

/// Along the negative y axis, from the origin.
void DrawTrueNorth(QPainter& painter, double length) {
    constexpr double kStarRadius = 7;
    constexpr int kStarCorners = 5;
    QPolygonF star;
    for (int i = 0; i < kStarCorners; ++i) {
        // Goes on by two corners, 144 degrees, each time, so that the five lines cross and form a
        // star around the tip of the arrow.
        const double angle = i * 2 * 360.0 / kStarCorners * kRadiansPerDegree;
        star << QPointF(kStarRadius * std::sin(angle), -length - kStarRadius * std::cos(angle));
    }
    painter.drawLine(QPointF(), QPointF(0, -length));
    // The lines enclose the middle of the star twice; the default odd-even rule would leave it
    // blank.
    painter.drawPolygon(star, Qt::WindingFill);
}

/// With half a head, on the side away from true north.
void DrawMagneticNorth(QPainter& painter, double length, double declination) {
    const double side = declination < 0 ? -1 : 1;
    painter.save();
    // Positive angles turn clockwise on a painter, so an eastern declination leans to the right.
    painter.rotate(declination);
    painter.drawLine(QPointF(), QPointF(0, -length));
    painter.drawPolygon(QPolygonF({{0, -length}, {5 * side, 14 - length}, {0, 11 - length}}));
    painter.restore();
}

void UseKeyStyle(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::black);
    painter.setFont(PageFont(kLabelPoints));
}

}  // namespace

void DrawScaleBars(QPainter& painter, const PixelRect& rect, double metersPerDot) {
    constexpr double kMetersPerFoot = 1 / kFeetPerMeter;
    painter.save();
    UseKeyStyle(painter);
    DrawScaleBar(painter, rect, metersPerDot, {"miles", kFeetPerMile * kMetersPerFoot},
                 {"feet", kMetersPerFoot});
    // Only the top, the width and the centre of the rectangle are used, so moving it down by half
    // its height is enough to place the second bar.
    DrawScaleBar(painter, rect.Translated({0, rect.Height() / 2}), metersPerDot, {"km", 1000},
                 {"meters", 1});
    painter.restore();
}

void DrawNorthArrows(QPainter& painter, const PixelRect& rect, CGeoPoint point, bool withMagnetic) {
    constexpr double kLabelOffset = 20;
    // Leaves one label height below the arrows for the date and one above for the star.
    const double length = rect.Height() - 2 * kLabelHeight;
    const double declination = withMagnetic ? GetMagDeclination().GetDeclination(point) : 0;
    const double side = declination < 0 ? -1 : 1;

    painter.save();
    UseKeyStyle(painter);
    // Puts the origin at the common foot of both arrows, where the helpers start.
    painter.translate(rect.CenterPoint().x(), rect.bottom - kLabelHeight);
    DrawTrueNorth(painter, length);
    // On the side away from the magnetic arrow, so that the two labels do not collide.
    DrawLabel(painter, {-side * kLabelOffset, -length}, "TN");
    if (withMagnetic) {
        const double shorter = length * 0.85;
        const double angle = declination * kRadiansPerDegree;
        // Worked out by hand because the rotation ends inside DrawMagneticNorth, which keeps the
        // labels upright. For 10 degrees east and a length of 85, the tip is at about (14.8,
        // -83.7).
        const QPointF tip(shorter * std::sin(angle), -shorter * std::cos(angle));
        DrawMagneticNorth(painter, shorter, declination);
        DrawLabel(painter, tip + QPointF(side * kLabelOffset, 0), "MN");
        // A third of the way up the arrow and 30 dots to its outer side.
        DrawLabel(painter, tip / 3 + QPointF(side * 1.5 * kLabelOffset, 0),
                  FormatDeclination(point) + (declination < 0 ? " W" : " E"));
        // The declination drifts, so it is worth little without its date.
        DrawLabel(painter, {0, kLabelHeight / 2.0 + 1}, FormatPrintDate());
    }
    painter.restore();
}

}  // namespace kest
