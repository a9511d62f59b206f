#pragma once

#include <QPainter>

namespace kest {

/// Moves a painter's origin, and puts back its whole state when the scope ends.
class PainterAt {
public:
    explicit PainterAt(QPainter& painter, QPoint origin = {}) : m_painter(painter) {
        m_painter.save();
        m_painter.translate(origin);
    }
    ~PainterAt() { m_painter.restore(); }
    PainterAt(const PainterAt&) = delete;
    PainterAt& operator=(const PainterAt&) = delete;

private:
    QPainter& m_painter;
};

/// A white box with a black frame of one pixel inside its edge, to stand behind a text.
inline void DrawBackdrop(QPainter& painter, const QRect& box) {
    painter.fillRect(box, Qt::black);
    painter.fillRect(box.adjusted(1, 1, -1, -1), Qt::white);
}

}  // namespace kest
