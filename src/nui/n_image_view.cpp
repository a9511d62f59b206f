/*
 * Paints a borrowed NImage in the middle of a white widget, reading the stored pointer anew at
 * each paint.
 */
#include "nui/n_image_view.h"

#include <QPainter>
#include <algorithm>

#include "nui/n_image.h"

namespace kest {

void NImageView::SetImage(const NImage* image) {
    m_image = image;
    update();
}

void NImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_image) return;
    // An image 60 wide in a widget of 100 starts at 20; one that is too wide starts at 0 and loses
    // its right side.
    m_image->Draw(painter, std::max(width() - m_image->GetWidth(), 0) / 2,
                  std::max(height() - m_image->GetHeight(), 0) / 2, NImage::Mode::Blend);
}

void NPicture::SetImage(const NImage* image) {
    auto* view = static_cast<NImageView*>(GetWidget());
    if (!view || !image || !image->IsValid()) return;
    view->SetImage(image);
    // Paints before returning, whereas update only schedules it.
    view->repaint();
}

}  // namespace kest
