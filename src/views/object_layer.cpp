#include "views/object_layer.h"

#include <algorithm>
#include <cmath>

namespace kest {

void CObjectLayer::Draw(QPainter& painter, ObjectLayerKey key, PixelPoint imageCorner,
                        const std::function<void(QPainter&)>& draw) {
    const QPoint corner(imageCorner.x(), imageCorner.y());
    if (m_picture.isNull() || key != m_key) {
        m_key = std::move(key);
        const double ratio = m_key.pixelRatio;
        m_picture = QImage(static_cast<int>(std::ceil(m_key.imageSize.width() * ratio)),
                           static_cast<int>(std::ceil(m_key.imageSize.height() * ratio)),
                           QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        // Without the memory, draw straight away.
        if (m_picture.isNull()) return draw(painter);
        QPainter picture(&m_picture);
        picture.setRenderHints(painter.renderHints());
        picture.translate(-corner);
        draw(picture);
        picture.end();
        const auto* pixels = reinterpret_cast<const QRgb*>(m_picture.constBits());
        m_blank = std::all_of(pixels, pixels + m_picture.sizeInBytes() / sizeof(QRgb),
                              [](QRgb pixel) { return pixel == 0; });
    }
    // Composing an empty picture as large as the map costs as much as the map itself.
    if (!m_blank) painter.drawImage(corner, m_picture);
}

}  // namespace kest
