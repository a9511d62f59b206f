/*
 * Derives one shrink factor from the picture and the screen's available area, then applies it to
 * the window's size and to the position and type of controls laid on the picture.
 */
#include "platform/ui/picture_scale.h"

#include <algorithm>

#include <QScreen>

namespace kest {

PictureScale::PictureScale(QSize picture, const QWidget& window) : m_picture(picture) {
    const QScreen* screen = window.screen();
    // The factor stays 1, and an empty picture never becomes a divisor.
    if (!screen || picture.isEmpty()) return;
    const QSize room = screen->availableGeometry().size();
    // The tighter side decides: 1000 x 800 in a room of 1500 x 600 gives min(1, 1.5, 0.75) = 0.75.
    m_factor = std::min({1.0, static_cast<double>(room.width()) / picture.width(),
                         static_cast<double>(room.height()) / picture.height()});
}

void PictureScale::Place(QWidget& control, QPoint corner) const {
    control.move(ToWindow(corner));
    if (m_factor >= 1) return;
    QFont font = control.font();
    // Qt reports -1 here for a font that was sized in pixels.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * m_factor);
    else
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * m_factor)));
    control.setFont(font);
    control.resize(control.sizeHint());
}

QSize PictureScale::WindowSize() const {
    // Rounded down, so that the window never reaches past the screen.
    return {static_cast<int>(m_picture.width() * m_factor),
            static_cast<int>(m_picture.height() * m_factor)};
}

}  // namespace kest
