#pragma once

#include <QImage>
#include <QPainter>
#include <cmath>

namespace kest {

/// A small drawing kept as device pixels for the scale of the painter that last showed it, for
/// drawings that are shown thousands of times a paint and cost far more to paint than to copy.
/// Painters that do not write pixels one for one, such as a printer's or a rotated one, get the
/// drawing itself.
class CPixelPicture {
public:
    /// After a change of what `paint` would draw.
    void Forget() { m_image = {}; }

    /// Draws what `paint(painter)` draws within `bounds`, with the painter's origin on `origin`.
    template <typename Paint>
    void Draw(QPainter& painter, QPoint origin, const QRect& bounds, const Paint& paint) {
        const auto paintItself = [&] {
            const QTransform world = painter.worldTransform();
            painter.translate(origin);
            paint(painter);
            painter.setWorldTransform(world);
        };
        if (!CopiesPixels(painter)) return paintItself();
        const QTransform device = painter.deviceTransform();
        const QPointF corner = device.map(QPointF(origin + bounds.topLeft()));
        const QPoint pixel(std::floor(corner.x()), std::floor(corner.y()));
        if (m_image.isNull() || m_scale != device.m11() || m_phase != corner - pixel) {
            // Without the memory for the pixels, as for a huge text, the drawing goes straight on.
            if (!Prepare(bounds, device.m11(), corner - pixel)) return paintItself();
            QPainter pixels(&m_image);
            pixels.translate(m_phase);
            pixels.scale(m_scale, m_scale);
            pixels.translate(-bounds.topLeft());
            paint(pixels);
        }
        Show(painter, pixel);
    }

private:
    static bool CopiesPixels(const QPainter& painter);
    static QTransform DeviceToWorld(const QPainter& painter);
    /// False without the memory.
    bool Prepare(const QRect& bounds, double scale, QPointF phase);
    void Show(QPainter& painter, QPoint devicePixel) const;

    QImage m_image;
    double m_scale = 0;
    /// Where the drawing's corner lies within the first device pixel, which a scaled painter
    /// need not put on a whole pixel.
    QPointF m_phase;
};

}  // namespace kest
