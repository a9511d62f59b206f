#pragma once

#include "document/document_dialogs.h"
#include "platform/ui/dialog.h"

namespace kest {

/// Asks what to do about two waypoints of one name. It can open the other waypoint's editor, and
/// from there another dialog of this kind.
class CWaypointExistsDlg final : public Dialog {
public:
    CWaypointExistsDlg(const WaypointClashForm& form, bool canReplace);

    WaypointClashForm m_form;

private:
    void OnInitDialog() override;
    /// Puts the suggestion into the name and the focus there, so that Enter takes it.
    void Suggest();
    void ReplaceOther();
};

}  // namespace kest
