#pragma once

#include "platform/ui/dialog.h"

namespace kest {

/// The terms on which maps may be exported as GeoTIFF.
class CExportLicenseDlg final : public Dialog {
public:
    enum { kIdAgree = 1475, kIdDecline = 1476, kIdTerms = 1477 };

    CExportLicenseDlg();

    /// Runs the dialog. True only for OK with the first choice.
    bool AskForAgreement() { return DoModal() && m_nChoice == 0; }

private:
    void OnInitDialog() override { EnableControls({kIdOk}, false); }

    int m_nChoice = -1;
};

}  // namespace kest
