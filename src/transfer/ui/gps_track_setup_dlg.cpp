/*
 * Lays out the tracking choices, each bound to a public member, beside the shared receiver panel.
 * Three check boxes govern the other controls: a change to one of them runs UpdateEnabling, which
 * works out the state of all dependent controls afresh.
 */
#include "transfer/ui/gps_track_setup_dlg.h"

#include "transfer/ui/receiver_panel.h"

namespace kest {
namespace {

// One day: 24 x 3600 seconds.
constexpr int kLongestSeconds = 86400;
constexpr int kLongestFeet = 99999;

}  // namespace

CGpsTrackSetupDlg::CGpsTrackSetupDlg(const std::function<void()>& changeSettings)
    : Dialog("GPS Track Setup") {
    QLayout* intervals =
        Grid({{CheckBox(kIdShow, "Show my &position on the map every", m_bShow),
               IntEdit(kIdShowSeconds, m_nShowSeconds, 1, kLongestSeconds),
               WithId(kIdShowUnit, Label("seconds"))},
              {CheckBox(kIdMark, "&Mark my position with a waypoint every", m_bMark),
               IntEdit(kIdMarkSeconds, m_nMarkSeconds, 1, kLongestSeconds),
               WithId(kIdMarkUnit, Label("seconds"))},
              {Row({Space{22}, CheckBox(kIdCheckDistance, "but &not if the last waypoint is within",
                                        m_bCheckDistance)}),
               IntEdit(kIdDistanceFeet, m_nDistanceFeet, 0, kLongestFeet),
               WithId(kIdDistanceUnit, Label("feet"))}});
    SetContent(Column(
        {Group("While Tracking",
               Column({Row({intervals, kStretch}),
                       CheckBox(kIdTrace, "Trace a continuous freehand &route", m_bTrace)})),
         new CReceiverPanel(changeSettings),
         Paragraph(
             "OK starts tracking. To stop it, choose Setup Automatic Tracking again, or click "
             "the GPS button on the toolbar.")}));
    OnChange({kIdShow, kIdMark, kIdCheckDistance}, [this] { UpdateEnabling(); });
}

void CGpsTrackSetupDlg::UpdateEnabling() {
    EnableControls({kIdShowSeconds, kIdShowUnit}, IsChecked(kIdShow));
    EnableControls({kIdMarkSeconds, kIdMarkUnit, kIdCheckDistance}, IsChecked(kIdMark));
    // Both boxes count, because the distance only qualifies the marking: with marking off, a tick
    // left in the disabled distance box must not enable its field.
    EnableControls({kIdDistanceFeet, kIdDistanceUnit},
                   IsChecked(kIdMark) && IsChecked(kIdCheckDistance));
    // Tracing needs at least one of the two intervals to be switched on.
    EnableControls({kIdTrace}, IsChecked(kIdShow) || IsChecked(kIdMark));
}

}  // namespace kest
