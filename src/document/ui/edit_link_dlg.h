#pragma once

#include "document/objects/kest_note.h"
#include "platform/ui/dialog.h"

namespace kest {

/// Chooses what the link of a note opens, and its text.
class CEditLinkDlg final : public Dialog {
public:
    CEditLinkDlg();

    NoteLinkType m_nLinkType = NoteLinkType::None;
    QString m_strWebAddress;
    QString m_strDocumentPath;
    /// The file that the note's photo came from. Without one, that choice is not offered.
    QString m_strPhotoFile;
    QString m_strLinkText;

private:
    void OnInitDialog() override;
    void Browse();
};

}  // namespace kest
