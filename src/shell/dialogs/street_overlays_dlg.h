#pragma once

#include "platform/ui/dialog.h"

namespace kest {

/// How the streets are shown. A change of the text style holds at once, even after Cancel.
class CStreetOverlaysDlg final : public Dialog {
public:
    enum ControlId {
        kIdTextStyle = 3,
        kIdAllRoads = 1260,
        kIdMinorRoadsWhenZoomed = 1261,
        kIdLabels = 1262,
        kIdPopups = 1266,
        kIdClickLabels = 1270,
    };

    explicit CStreetOverlaysDlg(QWidget* parent = nullptr);

    bool m_bMinorRoadsWhenZoomed = false;
    bool m_bLabels = false;
    bool m_bPopups = false;
    bool m_bClickLabels = false;

private:
    void OnInitDialog() override { UpdateEnabling(); }
    void UpdateEnabling();
};

}  // namespace kest
