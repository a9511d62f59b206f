#pragma once

#include "online/update_host.h"
#include "platform/ui/dialog.h"

namespace kest {

/// Shows the release notes of a new version. DoModal is true for the button `acceptText`.
class CKestUpgradeDlg final : public Dialog {
public:
    enum ControlId { kIdVersion = 1180, kIdNotes = 1463, kIdSize = 1464 };

    CKestUpgradeDlg(UpdateOffer offer, const QString& acceptText, QWidget* parent = nullptr);

private:
    void OnInitDialog() override { Control(kIdNotes)->setFocus(); }

    UpdateOffer m_offer;
};

}  // namespace kest
