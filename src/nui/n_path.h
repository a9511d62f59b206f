#pragma once

#include <QPolygon>
#include <utility>
#include <vector>

class QPainter;

namespace kest {

/// Poly-lines that are drawn or filled together.
class NPath {
public:
    /// Starts a new poly-line.
    void MoveTo(int x, int y) { m_lines.push_back(QPolygon({QPoint(x, y)})); }
    void LineTo(int x, int y);

    /// These return the old value. Style 0 is solid, above 0 dotted, below 0 thin and dashed.
    int SetWidth(int width) { return std::exchange(m_width, width); }
    int SetStyle(int style) { return std::exchange(m_style, style); }

    /// In the colour of the painter's pen.
    void Draw(QPainter& painter) const;
    /// As polygons, with the painter's brush and pen; where two overlap there is a hole.
    void Fill(QPainter& painter) const;

private:
    void DrawLines(QPainter& painter, QPoint offset) const;

    std::vector<QPolygon> m_lines;
    int m_width = 1;
    int m_style = 0;
};

}  // namespace kest
