/*
 * Paints the marks, labels and frames that lie over a map, straight onto the caller's painter and
 * with no state kept between calls. Functions that change pen, font or transform save and restore
 * the painter, while plain fills need neither. The larger shapes build on the smaller: the
 * crosshair ends in a dot, and the sheet area and hover label get their borders from DrawFrame.
 * Rectangles exclude their right and bottom edges, which is why line ends are taken at right - 1
 * and bottom - 1.
 */
#include "views/map_decorations.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

namespace kest {
namespace {

QFont LabelFont() {
    QFont font("Times New Roman");
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(12);  // Nine points, in a strip whose height is fixed in pixels.
    return font;
}

QString Shortened(QString text, const QFontMetrics& metrics) {
    constexpr int kMaxWidth = 130;
    constexpr int kCutWidth = 125;
    // Two limits keep a slightly long text whole: 128 pixels pass untouched, while 131 are cut to
    // 125 or less before the dots are added.
    if (metrics.horizontalAdvance(text) <= kMaxWidth) return text;
    while (metrics.horizontalAdvance(text) > kCutWidth) text.chop(1);
    return text + "...";
}

}  // namespace

void DrawFrame(QPainter& painter, const PixelRect& rect, QColor color, int width) {
    const PixelRect sides[] = {{rect.left, rect.top, rect.right, rect.top + width},
                               {rect.left, rect.bottom - width, rect.right, rect.bottom},
                               {rect.left, rect.top, rect.left + width, rect.bottom},
                               {rect.right - width, rect.top, rect.right, rect.bottom}};
    // The intersection matters for a rectangle thinner than the border, whose strips would
    // otherwise reach outside it.
    for (const PixelRect& side : sides) painter.fillRect(side.Intersected(rect).ToQRect(), color);
}

void DrawDot(QPainter& painter, PixelPoint center, QColor outline, QColor fill) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(outline);
    painter.setBrush(fill);
    // The half pixel moves the centre to the middle of its pixel. Radius 3 and half of the
    // one-pixel pen then make 3.5 each way: a centre at 10 covers pixels 7 to 13.
    painter.drawEllipse(center + QPointF(0.5, 0.5), 3, 3);
    painter.restore();
}

void DrawCrosshair(QPainter& painter, PixelPoint point, const PixelRect& bounds) {
    constexpr QColor kMaroon(128, 0, 0);
    painter.fillRect(bounds.left, point.y(), bounds.Width(), 1, kMaroon);
    painter.fillRect(point.x(), bounds.top, 1, bounds.Height(), kMaroon);
    DrawDot(painter, point, kMaroon, Qt::yellow);
}

void DrawSheetArea(QPainter& painter, const PixelRect& area, const PixelRect& bounds) {
    // Zoomed in, the area can be far larger than the window, so lines are cut a little outside the
    // visible part, where their ends do not show.
    const PixelRect near = bounds.Inflated(4, 4);
    const PixelRect box = area.Inflated(1, 1);
    painter.save();
    painter.setPen(Qt::red);
    // The second pass, one pixel to the side, makes the diagonals two pixels thick.
    for (const int shift : {0, 1}) {
        const QLineF falling(box.left + shift, box.top, box.right - 1 + shift, box.bottom - 1);
        const QLineF rising(box.left - shift, box.bottom - 1, box.right - 1 - shift, box.top);
        for (const QLineF& diagonal : {ClipLine(falling, near), ClipLine(rising, near)}) {
            if (!diagonal.isNull()) painter.drawLine(diagonal);
        }
    }
    painter.restore();
    // Where the area runs past the bounds, the border falls on the outermost two of the four extra
    // pixels and so stays out of sight.
    DrawFrame(painter, box.Inflated(1, 1).Intersected(near), Qt::red, 2);
}

// Must enclose the shape in DrawAnchor with its white outline: the flukes reach 5, half the wide
// pen adds 1.7 and the pixel offset 0.5. Change both together.
PixelRect GetAnchorRect(PixelPoint point) { return PixelRect{-7, -3, 8, 14}.Translated(point); }

void DrawAnchor(QPainter& painter, PixelPoint point) {
    // An anchor that hangs from its ring, outlined in white to stand out on any map.
    QPainterPath anchor;
    // The origin is the middle of the ring, so the ring sits on the given point.
    anchor.addEllipse(QPointF(0, 0), 1.6, 1.6);
    anchor.moveTo(0, 1.6);
    anchor.lineTo(0, 11);
    anchor.moveTo(-2.5, 4);
    anchor.lineTo(2.5, 4);
    anchor.moveTo(-5, 7);
    anchor.cubicTo(-4, 12.3, 4, 12.3, 5, 7);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(point + QPointF(0.5, 0.5));
    // White goes first and wider, leaving a rim of about one pixel around the navy stroke.
    painter.strokePath(anchor, QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap));
    painter.strokePath(anchor, QPen(kNavy, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.restore();
}

void DrawHoverLabel(QPainter& painter, const QString& text, PixelPoint point, int clientWidth) {
    if (text.isEmpty()) return;
    painter.save();
    painter.setFont(LabelFont());
    const QSize extent = painter.fontMetrics().size(Qt::TextSingleLine, text);
    PixelRect label = PixelRect::FromSize(point + PixelPoint(17, -extent.height() / 2 - 4), extent);
    // Flips only if the left side has room; otherwise the label stays on the right. With the point
    // at 300, a width of 80 and a client width of 360, the label spans 317 to 397 and moves by 112
    // to 205 to 285.
    if (label.right > clientWidth && label.left - label.Width() > 25)
        label = label.Translated({-label.Width() - 32, 0});
    label = label.Translated({4, 0});

    const PixelRect box = label.Inflated(4, 1);
    painter.fillRect(box.ToQRect(), Qt::white);
    DrawFrame(painter, box, Qt::black, 1);
    painter.setPen(Qt::blue);
    painter.drawText(label.ToQRect(), Qt::TextSingleLine | Qt::TextDontClip, text);
    painter.restore();
}

void DrawCaption(QPainter& painter, const PixelRect& strip, const QString& text, QColor color) {
    painter.save();
    painter.fillRect(strip.ToQRect(), kSilver);
    // Set before Shortened measures the text, which must use the font it is drawn in.
    painter.setFont(LabelFont());
    painter.setPen(color);
    painter.drawText(strip.ToQRect(), Qt::AlignCenter | Qt::TextSingleLine,
                     Shortened(text, painter.fontMetrics()));
    painter.restore();
}

QLineF ClipLine(const QLineF& line, const PixelRect& bounds) {
    // The visible part as fractions of the line's length; each axis can only narrow it.
    double enter = 0;
    double leave = 1;
    const auto narrow = [&](double start, double delta, double low, double high) {
        // A line parallel to these edges has no crossing to divide for: it lies between them or
        // misses altogether.
        if (delta == 0) return low <= start && start <= high;
        const double atLow = (low - start) / delta;
        const double atHigh = (high - start) / delta;
        enter = std::max(enter, std::min(atLow, atHigh));
        leave = std::min(leave, std::max(atLow, atHigh));
        // From x 0 to 100 with bounds 20 to 60, the fractions become 0.2 and 0.6. A line that
        // merely touches a corner leaves no length and counts as outside.
        return enter < leave;
    };
    if (!narrow(line.x1(), line.dx(), bounds.left, bounds.right - 1) ||
        !narrow(line.y1(), line.dy(), bounds.top, bounds.bottom - 1))
        return {};
    return {line.pointAt(enter), line.pointAt(leave)};
}

}  // namespace kest
