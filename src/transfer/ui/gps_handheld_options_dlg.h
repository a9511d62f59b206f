#pragma once

#include "platform/ui/dialog.h"

namespace kest {

class CGpsHandheldOptionsDlg final : public Dialog {
public:
    /// The id of a choice's button is this plus its index.
    static constexpr int kIdFirstChoice = 1200;

    /// Maps can be exchanged with a handheld only with the viewer's setup files.
    explicit CGpsHandheldOptionsDlg(bool hasHandheldSetupFiles);

    int m_nChoice = 0;
};

}  // namespace kest
