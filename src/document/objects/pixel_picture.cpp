/*
 * Shows a small drawing by copying an image of it: CopiesPixels decides whether the painter allows
 * that, Prepare makes a clear image for the current scale and phase, and Show puts it on a whole
 * device pixel.
 */
#include "document/objects/pixel_picture.h"

#include <QPaintEngine>

namespace kest {

bool CPixelPicture::CopiesPixels(const QPainter& painter) {
    // One scale must serve both axes, so a turned, mirrored or unevenly scaled painter is refused.
    const QTransform& device = painter.deviceTransform();
    return painter.paintEngine()->type() == QPaintEngine::Raster &&
           device.type() <= QTransform::TxScale && device.m11() == device.m22() && device.m11() > 0;
}

QTransform CPixelPicture::DeviceToWorld(const QPainter& painter) {
    const double ratio = painter.device()->devicePixelRatio();
    return QTransform::fromScale(1 / ratio, 1 / ratio);
}

bool CPixelPicture::Prepare(const QRect& bounds, double scale, QPointF phase) {
    m_scale = scale;
    m_phase = phase;
    // The phase takes room too: 10 units at scale 1.5 and phase 0.5 need ceil(15.5) = 16 pixels.
    m_image = QImage(static_cast<int>(std::ceil(bounds.width() * scale + phase.x())),
                     static_cast<int>(std::ceil(bounds.height() * scale + phase.y())),
                     QImage::Format_ARGB32_Premultiplied);
    if (m_image.isNull()) return false;
    m_image.fill(Qt::transparent);
    return true;
}

void CPixelPicture::Show(QPainter& painter, QPoint devicePixel) const {
    const QTransform world = painter.worldTransform();
    // Back to device pixels, which the image has one for one.
    painter.setWorldTransform(DeviceToWorld(painter));
    painter.drawImage(devicePixel, m_image);
    painter.setWorldTransform(world);
}

}  // namespace kest
