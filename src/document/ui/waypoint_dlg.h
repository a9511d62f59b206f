#pragma once

#include "document/waypoint_form.h"
#include "platform/ui/dialog.h"

namespace kest {

/// The waypoint editor, with angles or UTM as the form's location says. A waypoint without a time
/// is offered the present one, and a change of position drops the elevation.
class CWaypointDlg final : public Dialog {
public:
    explicit CWaypointDlg(const WaypointForm& form);

    WaypointForm m_form;

private:
    QLayout* MakeElevationRow();
    QLayout* MakeDateRow();
    QLayout* MakeTimeRow();
    void OnInitDialog() override;
    void UseToday();
};

}  // namespace kest
