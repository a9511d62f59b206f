/*
 * Lends pens, brushes and fonts to a QPainter and gives back what was there before. Each tool
 * remembers one painter and one saved value: SelectInto fills them, Restore uses them up, and
 * changing a tool restores first. Tools of one kind that are nested on one painter must be
 * restored in reverse order, because each puts back what it found.
 */
#include "nui/n_drawing_tools.h"

#include <QFontInfo>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace kest {

void NPen::Set(NColor color, int width, Qt::PenStyle style) {
    Restore();
    m_pen = QPen(color.ToQColor(), std::max(width, 1), style, Qt::SquareCap, Qt::MiterJoin);
}

QPen NPen::SelectInto(QPainter& painter) {
    // Without this, selecting the same pen twice would save the pen itself as the previous one.
    Restore();
    m_painter = &painter;
    m_previous = painter.pen();
    painter.setPen(m_pen);
    return m_previous;
}

void NPen::Restore() {
    // The pointer is cleared in the same step, so a second Restore, such as the destructor's, does
    // nothing.
    if (m_painter) std::exchange(m_painter, nullptr)->setPen(m_previous);
}

void NBrush::Set(NColor color, Qt::BrushStyle style) {
    Restore();
    m_brush = QBrush(color.ToQColor(), style);
}

QBrush NBrush::SelectInto(QPainter& painter) {
    Restore();
    m_painter = &painter;
    m_previous = painter.brush();
    painter.setBrush(m_brush);
    return m_previous;
}

void NBrush::Restore() {
    if (m_painter) std::exchange(m_painter, nullptr)->setBrush(m_previous);
}

// A size of 12 at resolution 96 gives 12 * 96 / 72 = 16 points, while m_size keeps the 12.
NFont::NFont(const QString& face, int size, int flags, int resolution)
    : m_font(face, qRound(static_cast<double>(size) * resolution / kPointsPerInch),
             flags & kBold ? QFont::Bold : QFont::Normal, flags & kItalic),
      m_size(size),
      m_resolution(resolution) {}

void NFont::CopyFrom(const NFont* other, double angle) {
    if (!other) {
        const NFont standard;
        return CopyFrom(&standard, angle);
    }
    Restore();
    m_font = other->m_font;
    m_size = other->m_size;
    m_resolution = other->m_resolution;
    m_angle = angle;
}

void NFont::MakeBold(const QFont& font) {
    Restore();
    m_font = font;
    m_font.setBold(true);
    // A font set in pixels reports a point size of -1; QFontInfo then gives the size in use.
    m_size = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
    m_resolution = kPointsPerInch;
    m_angle = 0;
}

void NFont::SelectInto(QPainter& painter) {
    Restore();
    m_painter = &painter;
    m_previous = painter.font();
    painter.setFont(m_font);
}

void NFont::Restore() {
    if (m_painter) std::exchange(m_painter, nullptr)->setFont(m_previous);
}

}  // namespace kest
