#pragma once

#include "platform/ui/dialog.h"
#include "platform/ui/picture_scale.h"

namespace kest {

/// Asks where a new map is to start, with a picture of the United States, shrunk where the screen
/// is smaller. Only a click on the picture ends it.
class CRegionChooserDlg final : public Dialog {
public:
    explicit CRegionChooserDlg(QWidget* parent = nullptr);

    /// Degrees east and north.
    double m_longitude = 0;
    double m_latitude = 0;

private:
    bool OnCancel() override { return false; }
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    PictureScale m_scale;
};

}  // namespace kest
