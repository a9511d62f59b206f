/*
 * Lays out ten choices in two groups as radio buttons that share m_nChoice, which holds the index
 * of the chosen one when the dialog closes.
 */
#include "transfer/ui/gps_handheld_options_dlg.h"

namespace kest {

CGpsHandheldOptionsDlg::CGpsHandheldOptionsDlg(bool hasHandheldSetupFiles)
    : Dialog("GPS and Handheld Options") {
    int next = 0;
    // Numbers the buttons in the order of the calls. Braced lists are evaluated from left to
    // right, so the receiver group gets 0 to 5 and the handheld group 6 to 9; moving or inserting
    // a choice shifts the numbers that callers see. A disabled choice still uses up its number.
    const auto choice = [&](const char* text, bool enabled = true) {
        QRadioButton* button = RadioButton(kIdFirstChoice + next, text, m_nChoice, next);
        button->setEnabled(enabled);
        ++next;
        return button;
    };
    SetContent(Row(
        {Group(
             "GPS Receiver",
             Column({choice("&Import from GPS (Download)"), choice("&Export to GPS (Upload)"),
                     choice("Setup automatic GPS &Tracking"),
                     choice("&Show current GPS position on map"),
                     choice("&Mark current GPS position on map"), choice("&Change GPS settings")})),
         Group("Palm and Pocket PC",
               Column({choice("Install Pocket KEST! on P&alm"),
                       choice("Install Pocket KEST! on P&ocket PC"),
                       choice("Import a map from &handheld", hasHandheldSetupFiles),
                       choice("E&xport a map to handheld", hasHandheldSetupFiles), kStretch}))}));
    SetText(kIdOk, "Continue");
}

}  // namespace kest
