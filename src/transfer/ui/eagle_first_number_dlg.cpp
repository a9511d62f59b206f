#include "transfer/ui/eagle_first_number_dlg.h"

namespace kest {

CEagleFirstNumberDlg::CEagleFirstNumberDlg() : Dialog("Eagle Number For First Uploaded Waypoint") {
    constexpr int kHighestNumber = 9999;
    SetContent(Column(
        {Paragraph("Eagle and Lowrance receivers store waypoints by number. The uploaded waypoints "
                   "replace those from this number on."),
         Row({"&First number:", IntEdit(kIdNumber, m_nFirstNumber, 1, kHighestNumber), kStretch}),
         CheckBox(kIdDeleteOthers, "Also &delete any waypoints currently stored in Eagle",
                  m_bDeleteOthers)}));
}

}  // namespace kest
