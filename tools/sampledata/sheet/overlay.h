#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "imaging/raster_image.h"

class QPainter;

namespace kest::sample {

struct LineStyle {
    Rgba color = 0;
    double width = 1;
    std::vector<double> dashes;  ///< Pixels on and off in turn; empty for a solid line.
};

struct TextStyle {
    enum Face { Sans, SansBold, Serif, SerifBold, SerifItalic };

    Rgba color = 0;
    int size = 12;  ///< Pixels.
    Face face = Sans;
    double spacing = 0;  ///< Extra pixels between letters.
    Rgba halo = 0xD8FFFFFF;
};

/// Lines, areas and lettering, collected once for a whole level and painted piece by piece.
/// Shapes are painted in the order in which they were added, and all lettering over them.
class Overlay {
public:
    /// What lies outside `extent` is dropped.
    explicit Overlay(const QRectF& extent) : m_extent(extent) {}

    void AddLine(std::vector<QPointF> points, const LineStyle& style);
    /// Fills what lies inside an odd number of the rings.
    void AddArea(std::vector<std::vector<QPointF>> rings, Rgba color);
    void AddDot(QPointF centre, double radius, Rgba color);

    /// Centres `text` on a point, turned clockwise by `degrees` but never upside down. Returns
    /// false, adding nothing, if it would run into earlier lettering or off the sheet.
    bool AddText(const QString& text, QPointF centre, const TextStyle& style, double degrees = 0);
    /// Puts `text` on the first free side of a symbol, `gap` pixels from its centre.
    bool AddTextBeside(const QString& text, QPointF symbol, double gap, const TextStyle& style);

    void Paint(RasterImage& image, QPoint origin) const;

private:
    // Plain values only: Qt's pens, paths and fonts fill caches when used, so threads cannot share
    // them.
    struct Shape {
        std::vector<std::vector<QPointF>> parts;
        LineStyle style;  ///< Of width 0 for an area.
        QRectF bounds;
    };
    struct Text {
        QString text;
        TextStyle style;
        QPointF centre;
        double degrees;
        QRectF bounds;
    };

    void AddShape(Shape shape);
    static void PaintShape(QPainter& painter, const Shape& shape);
    static void PaintText(QPainter& painter, const Text& text);

    QRectF m_extent;
    std::vector<Shape> m_shapes;
    std::vector<Text> m_texts;
};

}  // namespace kest::sample
