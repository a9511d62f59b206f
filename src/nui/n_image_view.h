#pragma once

#include <QWidget>

#include "nui/n_control.h"

namespace kest {

class NImage;

/// Shows an image on white, centred in each direction in which there is room.
class NImageView : public QWidget {
public:
    using QWidget::QWidget;

    /// The image stays the caller's and must live while it is shown. Null shows none.
    void SetImage(const NImage* image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const NImage* m_image = nullptr;
};

class NPicture : public NControl {
public:
    explicit NPicture(NImageView* view) : NControl(view) {}

    /// Shows the image at once; an invalid one is ignored.
    void SetImage(const NImage* image);
};

}  // namespace kest
