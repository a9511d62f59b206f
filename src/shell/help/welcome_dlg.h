#pragma once

#include <QMouseEvent>

#include "platform/ui/dialog.h"
#include "platform/ui/picture_scale.h"

namespace kest {

enum class WelcomeItem {
    kNewMap = 1,
    kOpenMap,
    kLastMap,
    kStateMaps,
    kWebsite,
    kUserGuide,
    kDemoMap,
    kGpsSetup,
};

/// The start screen: one picture with places to click, shrunk where the screen is smaller. It only
/// records the choice; DoModal is true for Go. The arrow keys choose, Enter is Go, Escape is Exit,
/// and Space ticks the box.
class CWelcomeDlg final : public Dialog {
public:
    enum ControlId { kIdDemo = 1228 };

    explicit CWelcomeDlg(QWidget* parent = nullptr);

    WelcomeItem m_item = WelcomeItem::kNewMap;
    /// 0 for the national parks, 1 for the tutorial.
    int m_nDemo = 0;
    /// Valid after Exit as well.
    bool m_bShowAtStart = true;
    /// Lays the offer of detailed maps over the fourth item.
    bool m_bBanner = true;

private:
    void OnInitDialog() override { setFocus(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void OnClick(QPoint point);
    void Select(int item);
    void ToggleShowAtStart();

    PictureScale m_scale;
};

}  // namespace kest
