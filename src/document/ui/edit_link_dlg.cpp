/*
 * Lets the user pick one of four link types, enter a web address or a document path, and edit the
 * link's text. The caller fills the members between construction and running the dialog, so
 * whatever depends on their values waits for OnInitDialog.
 */
#include "document/ui/edit_link_dlg.h"

#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

enum Id {
    kIdBrowse = 1191,
    kIdToPhoto = 1195,
    kIdToWeb,
    kIdToDocument,
    kIdNoLink,
    kIdWebAddress,
    kIdDocumentPath = 1203,
    kIdLinkText = 1495,
};

constexpr int kMaxTargetChars = 4095;
constexpr int kMaxTextChars = 256;
constexpr int kTargetColumns = 40;

}  // namespace

CEditLinkDlg::CEditLinkDlg() : Dialog("Edit Link") {
    using enum NoteLinkType;
    QLineEdit* address = TextEdit(kIdWebAddress, m_strWebAddress, kMaxTargetChars);
    address->setMinimumWidth(kTargetColumns * fontMetrics().averageCharWidth());
    QLayout* targets =
        Grid({{RadioButton(kIdToPhoto, "To &photo's original file", m_nLinkType, Photo)},
              {RadioButton(kIdToWeb, "To &web page:", m_nLinkType, Web), Grow(address)},
              {RadioButton(kIdToDocument, "To &document:", m_nLinkType, File),
               TextEdit(kIdDocumentPath, m_strDocumentPath, kMaxTargetChars),
               Button(kIdBrowse, "Browse &Files...", [this] { Browse(); })},
              {RadioButton(kIdNoLink, "&None", m_nLinkType, None)}});
    SetContent(Column(
        {Group("&Link", targets),
         Fields({{"Link Text:", TextEdit(kIdLinkText, m_strLinkText, kMaxTextChars)}}), kStretch}));
}

// The constructor can't do this, because m_strPhotoFile is still empty while it runs.
void CEditLinkDlg::OnInitDialog() {
    const bool hasPhotoFile = !m_strPhotoFile.isEmpty();
    // A photo link without a file falls back to None. Otherwise the selected button would be one
    // that is disabled just below.
    if (!hasPhotoFile && m_nLinkType == NoteLinkType::Photo) SetValue(kIdNoLink, true);
    EnableControls({kIdToPhoto}, hasPhotoFile);
}

void CEditLinkDlg::Browse() {
    const auto choice =
        ChooseFileToOpen({.title = "Choose a file to link to:", .filter = "Any Files (*.*)|*.*||"});
    // Cancelling leaves both the path and the link type as they were.
    if (!choice) return;
    SetText(kIdDocumentPath, FromPath(choice->path));
    // Picking a file also selects the document link, so the chosen path doesn't sit beside another
    // type.
    SetValue(kIdToDocument, true);
}

}  // namespace kest
