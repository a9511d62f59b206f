#pragma once

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "geo/geo_rect.h"
#include "geo/pixel.h"

namespace kest {

/// What the objects' picture depends on beyond the objects themselves: where the map image lies
/// and at what scale, the preferences that change how objects look, and the objects that the view
/// singles out and so draws apart.
struct ObjectLayerKey {
    bool operator==(const ObjectLayerKey&) const = default;

    CGeoRect imageArea;
    PixelSize imageSize;
    int unitsPerPixelX = 0;
    int unitsPerPixelY = 0;
    double magnification = 0;
    double pixelRatio = 0;
    std::vector<int> preferences;
    std::vector<const void*> singledOut;
    /// Whether any object would be drawn at all. Without one there is no picture to make.
    bool anyObject = true;
};

/// The document's objects drawn once into a transparent picture as large as the map image, so
/// that a move of the map composes the picture instead of drawing every object again. The owner
/// calls Forget whenever an object may have changed; the key covers the rest.
class CObjectLayer {
public:
    /// The picture no longer shows the objects as they are.
    void Forget() { m_current = false; }
    /// Whether a picture is kept, with the memory of its pixels.
    bool HoldsPicture() const { return !m_picture.isNull(); }

    /// Draws what `draw` draws in client pixels over the map image, which lies at `imageCorner`:
    /// from the picture when it is current and was made for `key`. With `composeOnly` a picture
    /// of the same place stands in even when it is not; the result is then false, for a paint is
    /// owed. Without any object in `key`, `draw` is not called and no picture is kept: one of
    /// nothing would be cleared and scanned on every move of the map.
    bool Draw(QPainter& painter, ObjectLayerKey key, PixelPoint imageCorner,
              const std::function<void(QPainter&)>& draw, bool composeOnly = false);

private:
    /// The device pixels that are not transparent.
    static QRect FindDrawnPixels(const QImage& picture);
    bool ShowsPlaceOf(const ObjectLayerKey& key) const;

    QImage m_picture;
    ObjectLayerKey m_key;
    bool m_current = false;
    /// The key has no object, so there is no picture to keep.
    bool m_showsNothing = false;
    /// What is not transparent, in device pixels of the picture.
    QRect m_drawn;
};

}  // namespace kest
