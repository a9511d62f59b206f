#pragma once

#include "platform/ui/dialog.h"

namespace kest {

/// Asks where in an Eagle receiver's numbered slots an upload begins.
class CEagleFirstNumberDlg final : public Dialog {
public:
    enum Id { kIdNumber = 1026, kIdDeleteOthers };

    CEagleFirstNumberDlg();

    int m_nFirstNumber = 1;
    bool m_bDeleteOthers = false;
};

}  // namespace kest
