/*
 * Collects points into polylines, then draws them in the painter's pen colour or fills them as
 * closed shapes. Draw borrows the painter's pen through an NPen, whose destructor puts the old one
 * back on either return.
 */
#include "nui/n_path.h"

#include <QPainter>
#include <QPainterPath>

#include "nui/n_drawing_tools.h"

namespace kest {

void NPath::LineTo(int x, int y) {
    if (m_lines.empty()) m_lines.emplace_back();
    m_lines.back().append({x, y});
}

void NPath::Draw(QPainter& painter) const {
    const Qt::PenStyle style = m_style == 0  ? Qt::SolidLine
                               : m_style > 0 ? Qt::DotLine
                                             : Qt::DashLine;
    // The width goes to the pen only for solid lines; dashed and dotted ones use a pen of 1.
    NPen pen(NColor::FromQColor(painter.pen().color()), m_style == 0 ? m_width : 1, style);
    pen.SelectInto(painter);
    DrawLines(painter, {});
    if (style != Qt::DotLine) return;

    // A dotted line thickens by copies shifted 1, -1, 2, -2, ... pixels, so its dots stay short.
    int passes = m_width / 2;
    // Width 1 gives one pass and no copies, width 2 gives a shift of 1, and width 5 gives 3
    // passes, with shifts 1 and -1.
    if (m_width % 2 != 0 || passes == 1) ++passes;
    for (int i = 1; i < passes; ++i) {
        const int shift = i % 2 != 0 ? (i + 1) / 2 : -i / 2;
        DrawLines(painter, {shift, 0});
        DrawLines(painter, {0, shift});
    }
}

void NPath::Fill(QPainter& painter) const {
    QPainterPath outline;
    for (const QPolygon& line : m_lines) {
        outline.addPolygon(line);
        outline.closeSubpath();
    }
    // QPainterPath fills by the odd-even rule unless told otherwise, so a line inside another
    // leaves a hole.
    painter.drawPath(outline);
}

void NPath::DrawLines(QPainter& painter, QPoint offset) const {
    for (const QPolygon& line : m_lines) painter.drawPolyline(line.translated(offset));
}

}  // namespace kest
