#pragma once

// How streets look. A `zoom` is how much larger than designed the data is being shown.

#include <QPolygon>
#include <utility>
#include <vector>

#include "views/streets/street_records.h"

class QPainter;

namespace kest {

/// Draws minor streets and the casings of major ones as they come, and the major ones on top.
class StreetLinePainter {
public:
    StreetLinePainter(QPainter& painter, double zoom, double printScale);

    void Draw(int kind, QPolygon pixels);
    void Finish();

private:
    void Stroke(int kind, const QPolygon& pixels, uint32_t color, int width);

    QPainter& m_painter;
    int m_width;
    std::vector<std::pair<int, QPolygon>> m_majorStreets;
};

/// A name with a white halo, or a number on its route marker. Nothing if it would be too small.
void DrawStreetLabel(QPainter& painter, const StreetLabel& label, const QString& text,
                     QPoint anchor, double zoom);

}  // namespace kest
