#pragma once

#include "online/account.h"
#include "platform/ui/dialog.h"

namespace kest {

/// Edits the account at the service. The preferences follow once it has accepted the change.
class CEditSheetmartAccountDlg final : public Dialog {
public:
    enum ControlId { kIdOrganization = 1412, kIdUrl = 1414, kIdAboutMe = 1419 };

    explicit CEditSheetmartAccountDlg(QWidget* parent = nullptr);

private:
    bool OnOK() override;

    AccountProfile m_profile;
};

}  // namespace kest
