#pragma once

#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QWidget>

namespace kest {

/// The size at which a dialog that is one picture with places to click is drawn: the picture's
/// own, or smaller where the screen cannot hold it, as at 200 % on a small screen. The places
/// keep the picture's own coordinates; only drawing and clicks go through the scale.
class PictureScale {
public:
    /// Shrinks `picture` (logical pixels) to fit the screen that `window` is on, or will be
    /// on once shown; it never grows.
    PictureScale(QSize picture, const QWidget& window);

    /// At most 1.
    double Factor() const { return m_factor; }
    /// The size for the window.
    QSize WindowSize() const;
    /// Makes `painter` draw in the picture's coordinates.
    void Apply(QPainter& painter) const { painter.scale(m_factor, m_factor); }
    /// A point of the window, in the picture's coordinates.
    QPoint ToPicture(QPointF window) const { return (window / m_factor).toPoint(); }
    /// A point of the picture, in the window's coordinates.
    QPoint ToWindow(QPoint picture) const { return (QPointF(picture) * m_factor).toPoint(); }
    /// Puts a control that lies on the picture at `corner` (picture coordinates). On a shrunk
    /// picture its type shrinks too, and it takes the size that type asks for.
    void Place(QWidget& control, QPoint corner) const;

private:
    QSize m_picture;
    double m_factor = 1;
};

}  // namespace kest
