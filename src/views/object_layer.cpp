#include "views/object_layer.h"

#include <algorithm>
#include <cmath>

namespace kest {

bool CObjectLayer::ShowsPlaceOf(const ObjectLayerKey& key) const {
    return !m_picture.isNull() && key.imageArea == m_key.imageArea &&
           key.imageSize == m_key.imageSize && key.pixelRatio == m_key.pixelRatio;
}

bool CObjectLayer::Draw(QPainter& painter, ObjectLayerKey key, PixelPoint imageCorner,
                        const std::function<void(QPainter&)>& draw, bool composeOnly) {
    const QPoint corner(imageCorner.x(), imageCorner.y());
    const bool upToDate = m_current && !m_picture.isNull() && key == m_key;
    const bool standsIn = !upToDate && composeOnly && ShowsPlaceOf(key);
    if (!upToDate && !standsIn) {
        m_current = true;
        m_key = std::move(key);
        const double ratio = m_key.pixelRatio;
        m_picture = QImage(static_cast<int>(std::ceil(m_key.imageSize.width() * ratio)),
                           static_cast<int>(std::ceil(m_key.imageSize.height() * ratio)),
                           QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        // Without the memory, draw straight away.
        if (m_picture.isNull()) {
            draw(painter);
            return true;
        }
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
    return !standsIn;
}

}  // namespace kest
