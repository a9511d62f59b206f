/*
 * Builds the dialog that asks for the first waypoint number of an upload and whether to delete the
 * others.
 */
#include "transfer/ui/eagle_first_number_dlg.h"

namespace kest {

CEagleFirstNumberDlg::CEagleFirstNumberDlg() : Dialog("Eagle Number For First Uploaded Waypoint") {
    constexpr int kHighestNumber = 9999;
    // The controls are bound to the two public members, whose initial values, 1 and false, are
    // what the dialog proposes; the number field takes 1 to 9999.
    SetContent(Column(
        {Paragraph("Eagle and Lowrance receivers store waypoints by number. From the number "
                   "proposed, the uploaded waypoints go into empty slots, and those that the "
                   "receiver holds stay in theirs. From a number of your own, they fill the slots "
                   "from there on, and you are asked before they replace any."),
         Row({"&First number:", IntEdit(kIdNumber, m_nFirstNumber, 1, kHighestNumber), kStretch}),
         CheckBox(kIdDeleteOthers, "Also &delete any waypoints currently stored in Eagle",
                  m_bDeleteOthers)}));
}

}  // namespace kest
