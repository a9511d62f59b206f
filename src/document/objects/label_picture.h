#pragma once

#include <QString>

#include "document/objects/pixel_picture.h"

namespace kest {

/// One line of a waypoint label as the map shows it: blue text with a white halo, or on a white
/// box. It is measured once per text and look, and rendered once per scale.
class CLabelPicture {
public:
    /// Measures `text` unless it and `boxed` are those of the last call. Line breaks show as
    /// spaces.
    void SetText(const QString& text, bool boxed);
    /// The text's box in pixels, without the halo or the box around it.
    QSize GetSize() const { return m_size; }

    /// Draws the label whose text box has its top-left corner at `topLeft`.
    void Draw(QPainter& painter, QPoint topLeft);

private:
    void Paint(QPainter& painter) const;

    QString m_text;
    bool m_boxed = false;
    QSize m_size;
    CPixelPicture m_pixels;
};

}  // namespace kest
