#pragma once

#include "platform/ui/dialog.h"

namespace kest {

/// Says that nothing can show a PDF file. DoModal is true when the user wants to get a reader.
class CReaderRequiredDlg final : public Dialog {
public:
    CReaderRequiredDlg() : Dialog("Adobe Reader Required") {
        SetContent(Paragraph(
            "The free Adobe Reader is required to read the selected file. Click Continue to go to "
            "the Adobe website for installation instructions or Cancel if you do not want to open "
            "the file."));
        SetText(kIdOk, "&Continue");
        SetText(kIdCancel, "Ca&ncel");
    }
};

}  // namespace kest
