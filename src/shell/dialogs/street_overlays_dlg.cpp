/*
 * Lays out the choices for street detail and labeling and keeps dependent controls in step.
 * UpdateEnabling runs when the dialog opens and again after a change to either check box that
 * other controls depend on.
 */
#include "shell/dialogs/street_overlays_dlg.h"

#include "document/ui/object_editing.h"

namespace kest {

CStreetOverlaysDlg::CStreetOverlaysDlg(QWidget* parent) : Dialog("KEST! Street Overlays", parent) {
    SetContent(Column(
        {Group("&Level of Detail ",
               Column(RadioButtons(m_bMinorRoadsWhenZoomed,
                                   {{kIdAllRoads, "Show major and minor roads whenever possible"},
                                    {kIdMinorRoadsWhenZoomed,
                                     "Show minor roads only on the most detailed zoom level"}}))),
         Group(
             "Street Labeling ",
             Column({CheckBox(kIdLabels, "&Show street labels whenever possible", m_bLabels),
                     CheckBox(kIdPopups, "&Pop up the street name when cursor moves over a street",
                              m_bPopups),
                     Row({Space{22},
                          CheckBox(kIdClickLabels,
                                   "&Create a text label from pop up when mouse is clicked",
                                   m_bClickLabels),
                          Button(kIdTextStyle, "&Text style...", EditStreetLabelStyle)})}))}));
    OnChange({kIdPopups, kIdClickLabels}, [this] { UpdateEnabling(); });
}

void CStreetOverlaysDlg::UpdateEnabling() {
    // Click labels are made from the pop-up, so they need pop-ups to be on.
    EnableControls({kIdClickLabels}, IsChecked(kIdPopups));
    // Both are tested, so a click box left checked while pop-ups are off does not enable the style
    // button.
    EnableControls({kIdTextStyle}, IsChecked(kIdPopups) && IsChecked(kIdClickLabels));
}

}  // namespace kest
