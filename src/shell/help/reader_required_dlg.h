#pragma once

#include "platform/base/types.h"
#include "platform/services/qt_text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/layouts.h"

namespace kest {

/// Says that nothing can show the PDF file `file`. DoModal is true when the user wants to get a
/// reader.
class CReaderRequiredDlg final : public Dialog {
public:
    explicit CReaderRequiredDlg(const Path& file) : Dialog("Adobe Reader Required") {
        SetContent(Column(
            {Paragraph("The free Adobe Reader is required to read the selected file. Click "
                       "Continue to go to the Adobe website for installation instructions or "
                       "Cancel if you do not want to open the file."),
             Paragraph(
                 "Any program for PDF files will do, such as the document viewer of your "
                 "desktop; once one is installed, KEST! opens the file with it. The file is:"),
             Selectable(Paragraph(FromPath(file)))}));
        SetText(kIdOk, "&Continue");
        SetText(kIdCancel, "Ca&ncel");
    }

private:
    /// A path that the user may copy into another program.
    static QLabel* Selectable(QLabel* label) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        return label;
    }
};

}  // namespace kest
