/*
 * Paints the lines of a grid inside a rectangle, and its ticks and labels in the margins outside.
 * Pens and fonts are built once in the constructor, which also saves the painter's state; the
 * destructor restores it, so the painter must outlive this object. DrawLabel has Place find a span
 * along the edge, then moves the origin to the margin and draws there. Place remembers only the
 * last span on each edge, so callers must go along an edge in one direction for labels to stay
 * apart.
 */
#include "views/grid/grid_painter.h"

#include <algorithm>
#include <iterator>

#include <QPainter>

#include "prefs/kest_prefs.h"
#include "views/map_decorations.h"

namespace kest {
namespace {

constexpr double kDesignDpi = 144;
constexpr int kTickLength = 5;
constexpr int kLabelGap = 20;

bool RunsAcross(MapEdge edge) { return edge == MapEdge::kTop || edge == MapEdge::kBottom; }

const GridLineStyle& GetGridLineStyle() {
    // A preference outside the table takes its nearest end: -1 gives the first style and 8 the
    // last.
    return kGridLineStyles[std::clamp<int>(Prefs().GridColor, 0, std::size(kGridLineStyles) - 1)];
}

QFont GridFont(int points, double scale) {
    QFont font("Verdana");
    font.setStyleHint(QFont::SansSerif);
    // At 72 points to the inch and a scale of 1, 7 points make 14 pixels. Qt does not accept a
    // pixel size of 0, hence the minimum.
    font.setPixelSize(std::max(1, RoundToInt(points * scale * kDesignDpi / kPointsPerInch)));
    // A UTM label leaves room for its small digits with spaces, so a font that stands in for
    // Verdana must get that font's proportions.
    constexpr double kSpacesPerDigit = 0.553;
    const QFontMetricsF metrics(font);
    // Word spacing is added to the width of a space, so the font's own space is subtracted. The
    // metrics must be taken before this changes the font.
    font.setWordSpacing(kSpacesPerDigit * metrics.horizontalAdvance(u'0') -
                        metrics.horizontalAdvance(u' '));
    return font;
}

}  // namespace

// The tick length is computed from m_scale, which must therefore stay declared before m_tick. A
// printer with 600 dots per inch gives a scale of about 4.17 and ticks of 20 pixels.
CGridPainter::CGridPainter(QPainter& painter, const PixelRect& rect, const GridOptions& options)
    : m_painter(painter),
      m_rect(rect),
      m_options(options),
      m_scale(options.printing ? painter.device()->logicalDpiY() / kDesignDpi : 1),
      m_tick(FloorToInt(kTickLength * m_scale)) {
    const GridLineStyle& style = GetGridLineStyle();
    const QColor color = options.lines && !options.blackLines ? QColor(style.color) : Qt::black;
    m_tickPen = QPen(color, std::max(1, FloorToInt(m_scale)), Qt::SolidLine, Qt::FlatCap);
    m_linePen = m_tickPen;
    // Qt measures dashes in pen widths, so they grow with the scale. Ticks stay solid.
    if (style.dashed) m_linePen.setDashPattern({3, 3});
    if (options.labels) {
        m_font = GridFont(7, m_scale);
        m_smallFont = GridFont(5, m_scale);
    }
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

CGridPainter::~CGridPainter() { m_painter.restore(); }

void CGridPainter::DrawLine(PixelPoint from, PixelPoint to) {
    // A flat pen leaves out the last pixel, so a line may end on the far edges themselves.
    const QLineF line =
        ClipLine(QLineF(from, to), {m_rect.left, m_rect.top, m_rect.right + 1, m_rect.bottom + 1});
    if (!m_options.lines || line.isNull()) return;
    m_painter.setPen(m_linePen);
    m_painter.drawLine(line.toLine());
}

void CGridPainter::DrawTick(MapEdge edge, int position) {
    if (!m_options.labels) return;
    // In the order of MapEdge, which serves as the index. Ticks on the left and top end at the
    // rectangle, the others start there.
    const int starts[] = {m_rect.left - m_tick, m_rect.top - m_tick, m_rect.right, m_rect.bottom};
    const int start = starts[static_cast<int>(edge)];
    m_painter.setPen(m_tickPen);
    m_painter.drawLine(RunsAcross(edge) ? QLine(position, start, position, start + m_tick)
                                        : QLine(start, position, start + m_tick, position));
}

bool CGridPainter::DrawLabel(MapEdge edge, int position, const GridLabel& label) {
    if (!m_options.labels) return false;
    const QFontMetrics metrics(m_font, m_painter.device());
    Span place;
    // Place records the span it grants, so it must be called only for a label that will then be
    // drawn.
    if (!Place(edge, position, metrics.horizontalAdvance(label.prefix + label.text), place))
        return false;
    // The tick uses the coordinates of the rectangle, so it comes before the origin moves.
    DrawTick(edge, position);

    m_painter.save();
    MoveToMargin(edge, place, metrics.height());
    m_painter.setPen(Qt::black);
    m_painter.setFont(m_font);
    m_painter.drawText(0, metrics.ascent(), label.prefix + label.text);
    if (!label.smallText.isEmpty()) DrawSmallDigits(label, metrics);
    m_painter.restore();
    return true;
}

/// They hang from the top of the large digits, right against them on both sides.
void CGridPainter::DrawSmallDigits(const GridLabel& label, const QFontMetrics& large) {
    // From "   12       N." this keeps "   12"; trimming then tells where the digits start.
    const QString throughDigits = label.text.left(label.text.lastIndexOf(kUtmTrailingRoom));
    const int end = large.horizontalAdvance(label.prefix + throughDigits);
    const int start = end - large.horizontalAdvance(throughDigits.trimmed());
    const int gap = RoundToInt(m_scale);

    m_painter.setFont(m_smallFont);
    const QFontMetrics small = m_painter.fontMetrics();
    const int baseline = small.ascent() + gap;
    // The first word is empty when the text begins with a space, as it does for eastings below 100
    // km, and nothing shows before the digits.
    const QString leading = label.smallText.section(u' ', 0, 0);
    m_painter.drawText(start - gap - small.horizontalAdvance(leading), baseline, leading);
    m_painter.drawText(end + gap, baseline, label.smallText.section(u' ', -1));
}

bool CGridPainter::Place(MapEdge edge, int position, int length, Span& place) {
    const Span room =
        RunsAcross(edge) ? Span{m_rect.left, m_rect.right} : Span{m_rect.top, m_rect.bottom};
    // A label longer than the edge must be refused here, because std::clamp needs a lower bound
    // that is not above the upper one.
    if (position < room.start || position > room.end || length > room.end - room.start)
        return false;
    // On an edge from 0 to 400, a label of 61 at 200 starts at 169; at 10 it would start at -21
    // and is moved to 0.
    place.start = std::clamp(position - (length + 1) / 2, room.start, room.end - length);
    place.end = place.start + length;

    std::optional<Span>& last = m_lastLabel[static_cast<int>(edge)];
    const int gap = FloorToInt(kLabelGap * m_scale);
    // Tested on both sides, so labels may advance either way. After one from 100 to 160 at scale
    // 1, the next must end by 80 or start at 180 or later. A refused label leaves the last span
    // unchanged.
    if (last && place.end > last->start - gap && place.start < last->end + gap) return false;
    last = place;
    return true;
}

/// Puts the origin at the top left of the text, which reads upward along the sides.
void CGridPainter::MoveToMargin(MapEdge edge, Span place, int textHeight) {
    switch (edge) {
    case MapEdge::kTop:
        m_painter.translate(place.start, m_rect.top - m_tick - textHeight);
        break;
    case MapEdge::kBottom:
        m_painter.translate(place.start, m_rect.bottom + m_tick - 1);
        break;
    case MapEdge::kLeft:
        // Text on the sides starts at the lower end of its span, since the rotation below makes it
        // run upward from there.
        m_painter.translate(m_rect.left - m_tick - textHeight + 1, place.end);
        break;
    case MapEdge::kRight:
        m_painter.translate(m_rect.right + m_tick - 1, place.end);
        break;
    }
    if (!RunsAcross(edge)) m_painter.rotate(-90);
}

}  // namespace kest
