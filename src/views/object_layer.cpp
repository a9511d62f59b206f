/*
 * Keeps the drawn objects in a transparent picture and composes it over the map until the key
 * changes or the owner forgets it. Draw takes one of three paths: reuse the picture, let an
 * outdated one of the same place stand in, or run the callback into a new one. A new picture is
 * scanned for its drawn bounds, which then limit what later paints compose.
 */
#include "views/object_layer.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace kest {

// A fully transparent premultiplied pixel is 0, so a plain comparison finds the edges. A row drawn
// from pixel 3 to 7 gives first at 3 and last.base() at 8, hence the 1 taken off. An empty picture
// yields a null rectangle.
QRect CObjectLayer::FindDrawnPixels(const QImage& picture) {
    QRect drawn;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const auto* end = row + picture.width();
        const auto* first = std::find_if(row, end, [](QRgb pixel) { return pixel != 0; });
        if (first == end) continue;
        const auto last =
            std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first),
                         [](QRgb pixel) { return pixel != 0; });
        drawn |= QRect(QPoint(static_cast<int>(first - row), y),
                       QPoint(static_cast<int>(last.base() - row) - 1, y));
    }
    return drawn;
}

bool CObjectLayer::ShowsPlaceOf(const ObjectLayerKey& key) const {
    return (m_showsNothing || !m_picture.isNull()) && key.imageArea == m_key.imageArea &&
           key.imageSize == m_key.imageSize && key.pixelRatio == m_key.pixelRatio;
}

bool CObjectLayer::Draw(QPainter& painter, ObjectLayerKey key, PixelPoint imageCorner,
                        const std::function<void(QPainter&)>& draw, bool composeOnly) {
    const QPoint corner(imageCorner.x(), imageCorner.y());
    const bool upToDate = m_current && (m_showsNothing || !m_picture.isNull()) && key == m_key;
    const bool standsIn = !upToDate && composeOnly && ShowsPlaceOf(key);
    if (!upToDate && !standsIn) {
        m_current = true;
        m_key = std::move(key);
        m_showsNothing = !m_key.anyObject;
        if (m_showsNothing) {
            // A picture as large as the map image is given back at once, lest the heap keep it
            // resident while the map shows no objects.
            if (!std::exchange(m_picture, {}).isNull()) malloc_trim(0);
            m_drawn = {};
            return true;
        }
        const double ratio = m_key.pixelRatio;
        m_picture = QImage(static_cast<int>(std::ceil(m_key.imageSize.width() * ratio)),
                           static_cast<int>(std::ceil(m_key.imageSize.height() * ratio)),
                           QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        // Without the memory, draw straight away.
        if (m_picture.isNull()) {
            // m_picture stays null here, so upToDate is false at the next call and the picture is
            // tried again.
            draw(painter);
            return true;
        }
        QPainter picture(&m_picture);
        picture.setRenderHints(painter.renderHints());
        // With the image corner at -100, client pixel 20 lands on 120 in the picture.
        picture.translate(-corner);
        draw(picture);
        picture.end();
        m_drawn = FindDrawnPixels(m_picture);
    }
    // Composing the whole picture would cost as much as the map itself, and most of it is empty.
    if (!m_drawn.isEmpty()) {
        const double ratio = m_key.pixelRatio;
        const QRectF target(QPointF(corner) + QPointF(m_drawn.topLeft()) / ratio,
                            QSizeF(m_drawn.size()) / ratio);
        painter.drawImage(target, m_picture, m_drawn);
    }
    return !standsIn;
}

}  // namespace kest
