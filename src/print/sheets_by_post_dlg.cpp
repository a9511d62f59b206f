/*
 * Fills the dialog with a centred picture above an explanatory paragraph; opening the order page
 * is left to the caller.
 */
#include "print/sheets_by_post_dlg.h"

#include <QLabel>

#include "print/print_pictures.h"

namespace kest {

CSheetsByPostDlg::CSheetsByPostDlg() : Dialog("Sheets by Post") {
    auto* picture = new QLabel;
    // The size is in logical pixels; the ratio gets a sharper picture on dense screens.
    picture->setPixmap(LoadPrintPicture("sheets_by_post").pixmap({360, 180}, devicePixelRatio()));
    SetContent(Column({Row({kStretch, picture, kStretch}),
                       Paragraph("Have a map of this place printed and sent to you by "
                                 "post.\n\nOK opens the order page in your web browser, centered "
                                 "on the area that you have selected.",
                                 50)}));
}

}  // namespace kest
