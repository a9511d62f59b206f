#pragma once

#include "document/document_dialogs.h"
#include "platform/ui/dialog.h"

namespace kest {

/// Shows how many objects of each kind a file brings in, and asks which kinds to keep.
class CConfirmMergeDlg final : public Dialog {
public:
    explicit CConfirmMergeDlg(const MergeForm& form);

    MergeForm m_form;

private:
    QCheckBox* MakeKindBox(int id, const QString& text, MergeForm::Kind& kind);
};

}  // namespace kest
