#pragma once

#include "platform/ui/dialog.h"

namespace kest {

class CPageSetup;

/// Asks how a profile is to be printed, copied or saved.
class CProfileOutputDlg final : public Dialog {
public:
    enum { kIdColor = 1296, kIdPageSetup = 1297, kIdHeader = 1303, kIdHeaderText = 1304 };

    explicit CProfileOutputDlg(CPageSetup& pageSetup);

    bool m_bHeader = false;
    QString m_strHeader;
    bool m_bColor = true;

private:
    void OnInitDialog() override { EnableHeaderText(); }
    void EnableHeaderText() { EnableControls({kIdHeaderText}, IsChecked(kIdHeader)); }
};

}  // namespace kest
