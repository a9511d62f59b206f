#include "views/streets/street_painter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include <QPainter>
#include <QSvgRenderer>

#include "document/color_ref.h"
#include "geo/rounding.h"
#include "prefs/kest_prefs.h"

// The macro cannot be used inside a namespace.
static void LoadRouteMarkers() { Q_INIT_RESOURCE(route_markers); }

namespace kest {
namespace {

constexpr int kFirstMinorKind = 40;
constexpr int kWidestLine = 6;
constexpr int kCasingMargin = 2;
constexpr ColorRef kCasingColor = 0x404040;

constexpr int kSmallestFont = 6;
constexpr int kLargestFont = 22;
constexpr int kMarkerSize = 32;

struct RouteMarker {
    const char* picture;
    QPoint corner;     ///< From the anchor.
    int baselineBias;  ///< The baseline lies half of the font's height plus this below the anchor.
    Qt::GlobalColor textColor;
};

/// For the marker codes 1 to 3. Higher codes are centred text without a picture.
constexpr RouteMarker kRouteMarkers[] = {
    {":/route_markers/shield.svg", {-15, -12}, -1, Qt::black},
    {":/route_markers/oval.svg", {-15, -10}, -1, Qt::black},
    {":/route_markers/interstate.svg", {-16, -13}, 1, Qt::white},
};

bool IsDotted(int kind) {
    return (kind >= 50 && kind <= 59) || (kind >= 65 && kind <= 69) || kind == 71 || kind == 72;
}

std::optional<QFont> LabelFont(const StreetLabel& label, double zoom) {
    int height = std::min(RoundToInt((label.SizeCode() * 0.25 + 9.5) * zoom), kLargestFont);
    if (height < kSmallestFont) return std::nullopt;

    QFont font("Arial");
    font.setBold(label.IsFullSize() || height >= 9);
    if (!label.IsFullSize()) height -= height >= 18 ? 3 : height >= 12 ? 2 : height >= 9 ? 1 : 0;
    font.setPixelSize(height);
    // Hinting fits glyphs to the pixel grid, which a turned name does not follow; it would only
    // cost the time of running each glyph's hinting program again at every angle.
    if (label.angle != 0) font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

/// Markers grow and shrink in whole steps: 2, 1, 1/2, 1/3 and so on.
double MarkerScale(double zoom) {
    const double whole = std::min(std::trunc(zoom + 0.4), 2.0);
    return whole >= 1 ? whole : 1 / std::trunc(1 / zoom + 0.5);
}

void DrawMarker(QPainter& painter, const RouteMarker& marker, double zoom) {
    LoadRouteMarkers();
    const double scale = MarkerScale(zoom);
    QSvgRenderer(QString(marker.picture))
        .render(&painter,
                QRectF(QPointF(marker.corner) * scale, QSizeF(kMarkerSize, kMarkerSize) * scale));
}

void DrawTextAt(QPainter& painter, QPoint baseline, const StreetLabel& label, const QString& text,
                const QColor& color) {
    const QTransform before = painter.transform();
    painter.translate(baseline);
    painter.rotate(-label.angle / 10.0);
    painter.setPen(color);
    painter.drawText(
        label.MarkerCode() == 0 ? 0 : -painter.fontMetrics().horizontalAdvance(text) / 2, 0, text);
    painter.setTransform(before);
}

}  // namespace

StreetLinePainter::StreetLinePainter(QPainter& painter, double zoom, double printScale)
    : m_painter(painter),
      m_width(std::clamp(RoundToInt(2 * zoom), printScale >= 1 ? 2 : 1, kWidestLine)) {}

void StreetLinePainter::Draw(int kind, QPolygon pixels) {
    const bool major =
        kind < kFirstMinorKind || Prefs().MinorStreetColor == Prefs().MajorStreetColor;
    if (!major) return Stroke(kind, pixels, Prefs().MinorStreetColor, m_width);
    Stroke(kind, pixels, kCasingColor, m_width + kCasingMargin);
    m_majorStreets.emplace_back(kind, std::move(pixels));
}

void StreetLinePainter::Finish() {
    for (const auto& [kind, pixels] : m_majorStreets)
        Stroke(kind, pixels, Prefs().MajorStreetColor, m_width);
    m_majorStreets.clear();
}

void StreetLinePainter::Stroke(int kind, const QPolygon& pixels, ColorRef color, int width) {
    const bool dotted = IsDotted(kind);
    // Round joins would double the time of drawing the lines, and at these widths nobody sees them.
    QPen pen(ColorFromRef(color), dotted ? 1 : width, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    if (dotted) pen.setDashPattern({2, 4});
    if (pen != m_painter.pen()) m_painter.setPen(pen);

    m_painter.drawPolyline(pixels);
    if (!dotted || width == 1) return;
    for (const QPoint shift : {QPoint(1, 0), QPoint(1, 1), QPoint(0, 1)}) {
        m_painter.drawPolyline(pixels.translated(shift));
    }
}

void DrawStreetLabel(QPainter& painter, const StreetLabel& label, const QString& text,
                     QPoint anchor, double zoom) {
    const std::optional<QFont> font = LabelFont(label, zoom);
    if (!font) return;
    painter.save();
    painter.setFont(*font);
    painter.translate(anchor);

    const size_t code = label.MarkerCode();
    if (code == 0) {
        for (const QPoint shift : {QPoint(1, 1), QPoint(-1, 1), QPoint(-1, -1), QPoint(1, -1)}) {
            DrawTextAt(painter, shift, label, text, Qt::white);
        }
        DrawTextAt(painter, {}, label, text, ColorFromRef(Prefs().StreetLabelColor));
    } else if (code <= std::size(kRouteMarkers)) {
        const RouteMarker& marker = kRouteMarkers[code - 1];
        DrawMarker(painter, marker, zoom);
        DrawTextAt(painter, {0, (font->pixelSize() + marker.baselineBias) / 2}, label, text,
                   marker.textColor);
    } else {
        DrawTextAt(painter, {}, label, text, Qt::black);
    }
    painter.restore();
}

}  // namespace kest
