/*
 * Collects lines, filled areas and lettering in the pixels of a whole sheet, then paints a chosen
 * part of it into an image. Each item is stored with its bounding box, and shapes whose box misses
 * the sheet are dropped. Lettering is also refused where its box meets that of earlier lettering,
 * so the order of calls decides which names survive. Painting leaves the lists as they are: it
 * moves the painter by the origin and skips what lies outside the image.
 */
#include "sampledata/sheet/overlay.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "mapdata/qimage_bridge.h"

namespace kest::sample {
namespace {

constexpr double kHaloWidth = 3.2;

QFont FontOf(const TextStyle& style) {
    // Relies on the order of the Face values, where Serif and those after it are the faces with
    // serifs.
    QFont font(style.face >= TextStyle::Serif ? "Liberation Serif" : "Liberation Sans");
    font.setPixelSize(style.size);
    font.setBold(style.face == TextStyle::SansBold || style.face == TextStyle::SerifBold);
    font.setItalic(style.face == TextStyle::SerifItalic);
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.spacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double WidthOf(const QString& text, const TextStyle& style) {
    return QFontMetricsF(FontOf(style)).horizontalAdvance(text);
}

QPolygonF ToPolygon(const std::vector<QPointF>& points) {
    return QList<QPointF>(points.begin(), points.end());
}

}  // namespace

void Overlay::AddShape(Shape shape) {
    // Leaves room for the width of the line. It also gives a level or upright line a box with some
    // area, without which intersects() would be false and the line would be lost.
    const double margin = shape.style.width + 1;
    for (const auto& part : shape.parts) {
        shape.bounds |= ToPolygon(part).boundingRect().adjusted(-margin, -margin, margin, margin);
    }
    if (shape.bounds.intersects(m_extent)) m_shapes.push_back(std::move(shape));
}

void Overlay::AddLine(std::vector<QPointF> points, const LineStyle& style) {
    // Pieces are quicker to paint, as most can be skipped; but dashes would restart in each.
    const size_t piece = style.dashes.empty() ? 100 : points.size();
    // Neighbouring pieces share a point, so no gap opens between them: 250 points give 0 to 100,
    // 100 to 200 and 200 to 249. Fewer than two points add nothing.
    for (size_t first = 0; first + 1 < points.size(); first += piece) {
        const auto end = points.begin() + std::min(first + piece + 1, points.size());
        AddShape({{std::vector(points.begin() + first, end)}, style});
    }
}

void Overlay::AddArea(std::vector<std::vector<QPointF>> rings, Rgba color) {
    // Far-off corners are pulled in, because the painter cannot fill to any distance.
    const QRectF limit = m_extent.adjusted(-2000, -2000, 2000, 2000);
    for (auto& ring : rings) {
        for (QPointF& point : ring) {
            point = {std::clamp(point.x(), limit.left(), limit.right()),
                     std::clamp(point.y(), limit.top(), limit.bottom())};
        }
    }
    // Width 0 tells PaintShape to fill the rings instead of drawing along them.
    AddShape({std::move(rings), {color, 0}});
}

void Overlay::AddDot(QPointF centre, double radius, Rgba color) {
    constexpr int kCorners = 16;
    std::vector<QPointF> ring;
    for (int i = 0; i < kCorners; ++i) {
        const double angle = 2 * std::numbers::pi * i / kCorners;
        ring.push_back(centre + radius * QPointF(std::cos(angle), std::sin(angle)));
    }
    AddArea({ring}, color);
}

bool Overlay::AddText(const QString& text, QPointF centre, const TextStyle& style, double degrees) {
    if (!m_extent.contains(centre)) return false;
    // Brings the angle to between -90 and 90, which keeps the text upright: 170 becomes -10.
    degrees = std::remainder(degrees, 180);
    const QSizeF size(WidthOf(text, style) + 2 * kHaloWidth, style.size + kHaloWidth);
    // The upright box around the turned text. Slanted text therefore claims more room than its
    // letters cover.
    QRectF bounds = QTransform().rotate(degrees).mapRect(QRectF({}, size));
    bounds.moveCenter(centre);
    const auto collides = [&bounds](const Text& other) { return other.bounds.intersects(bounds); };
    if (!m_extent.contains(bounds) || std::ranges::any_of(m_texts, collides)) return false;
    m_texts.push_back({text, style, centre, degrees, bounds});
    return true;
}

bool Overlay::AddTextBeside(const QString& text, QPointF symbol, double gap,
                            const TextStyle& style) {
    if (!m_extent.contains(symbol)) return false;
    // Half the width is added because AddText places the middle of the text, not its edge. The
    // sides are tried in the order right, left, above and below.
    const double across = gap + WidthOf(text, style) / 2;
    const double up = gap + style.size / 2.0;
    for (const QPointF offset :
         {QPointF(across, -2), QPointF(-across, -2), QPointF(0, -up), QPointF(0, up)}) {
        if (AddText(text, symbol + offset, style)) return true;
    }
    return false;
}

void Overlay::Paint(RasterImage& image, QPoint origin) const {
    QImage shared = ShareAsQImage(image);
    QPainter painter(&shared);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-origin);
    // In sheet pixels, like the stored boxes, and not in those of the image.
    const QRectF visible = QRectF(origin, shared.size()).adjusted(-4, -4, 4, 4);
    for (const Shape& shape : m_shapes) {
        if (shape.bounds.intersects(visible)) PaintShape(painter, shape);
    }
    for (const Text& text : m_texts) {
        if (text.bounds.intersects(visible)) PaintText(painter, text);
    }
}

void Overlay::PaintShape(QPainter& painter, const Shape& shape) {
    QPainterPath path;
    // A path fills by the odd-even rule unless told otherwise, which is what leaves holes where
    // rings lie within one another.
    for (const auto& part : shape.parts) path.addPolygon(ToPolygon(part));
    const LineStyle& style = shape.style;
    const QColor color = QColor::fromRgba(style.color);
    if (style.width == 0) return painter.fillPath(path, color);

    // Dashes get flat ends, as round ones would reach into the gaps.
    QPen pen(color, style.width, Qt::SolidLine, style.dashes.empty() ? Qt::RoundCap : Qt::FlatCap,
             Qt::BevelJoin);
    QList<qreal> pattern;
    // Qt counts dashes in pen widths, not pixels: 9 pixels with a pen of 1.8 become 5.
    for (const double length : style.dashes) pattern.append(length / style.width);
    if (!pattern.isEmpty()) pen.setDashPattern(pattern);
    painter.strokePath(path, pen);
}

void Overlay::PaintText(QPainter& painter, const Text& text) {
    const QFont font = FontOf(text.style);
    QPainterPath path;
    // Text starts at the left end of its baseline. Moving it by half its width and half the height
    // of a capital puts its middle on the origin, about which it is then turned.
    path.addText(-WidthOf(text.text, text.style) / 2, QFontMetricsF(font).capHeight() / 2, font,
                 text.text);
    painter.save();
    // Rounded in sheet pixels, so a name that crosses two images lands on the same spot in both.
    painter.translate(text.centre.toPoint());
    painter.rotate(text.degrees);
    // The halo goes first, because its stroke also covers the inner edges of the letters.
    painter.strokePath(path, QPen(QColor::fromRgba(text.style.halo), kHaloWidth, Qt::SolidLine,
                                  Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, QColor::fromRgba(text.style.color));
    painter.restore();
}

}  // namespace kest::sample
