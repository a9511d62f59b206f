/*
 * Shows one note and writes the user's changes back to it, telling the tree, the map and the
 * document as it goes. The controls are built once and reused: SetNote points them at another
 * note, loads its text, photo and details, and LayoutControls decides what is visible. Typing
 * updates the note's plain text at once, but its formatted text only in SaveNote, which therefore
 * has to run before the note is changed, copied or written to a file. The dialogs behind the edit
 * buttons work on their own values, and the note changes only after they are confirmed.
 */
#include "views/panes/note_edit_view.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <functional>
#include <utility>

#include "document/kest_doc.h"
#include "document/objects/note_photo.h"
#include "document/ui/edit_link_dlg.h"
#include "document/ui/edit_photo_dlg.h"
#include "document/ui/location_editing.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/hover_button.h"
#include "platform/ui/hyper_link.h"
#include "platform/ui/layouts.h"
#include "platform/ui/rich_text.h"
#include "views/kest_view.h"
#include "views/panes/kest_object_tree_view.h"
#include "views/panes/note_format_bar.h"
#include "views/panes/note_text_edit.h"

namespace kest {
namespace {

constexpr int kMargin = 6;
constexpr int kGap = 10;
constexpr QSize kLargestPhoto(CKestNote::kMaxPhotoSize, CKestNote::kMaxPhotoSize);

// Margins are zero so that nested panels do not add up their borders. The caller places the panel
// in a layout, which gives it a parent to own it.
QWidget* Panel(const LayoutItems& items) {
    auto* panel = new QWidget;
    SetLayout(panel, Column(items));
    panel->layout()->setContentsMargins({});
    panel->layout()->setSpacing(kGap);
    return panel;
}

/// Opens the shown note's link the note's way: a link from a shared document may name anything, and
/// the note decides what opens unasked, what asks first and what never opens.
class CNoteLink final : public CHyperLink {
public:
    // Takes a function instead of a note because the widget outlives each note it shows. The note
    // is looked up at the moment of the click, and without one nothing opens.
    explicit CNoteLink(std::function<const CKestNote*()> note) : m_note(std::move(note)) {}

protected:
    bool OnClicked() override {
        const CKestNote* note = m_note();
        return note && note->OpenLink();
    }

private:
    std::function<const CKestNote*()> m_note;
};

QLabel* CenteredLabel(int id) {
    QLabel* label = WithId(id, Label({}));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

CNoteEditView::CNoteEditView(CKestObjectTreeView& tree, CKestView& map)
    : m_tree(tree),
      m_map(map),
      m_text(WithId(kIdText, new CNoteTextEdit)),
      m_formatBar(new CNoteFormatBar([this](const QTextCharFormat& change) {
          // Using the bar takes the focus from the text, so it is handed back and typing can go on
          // with the new format.
          m_text->ApplyCharFormat(change);
          m_text->setFocus();
      })) {
    m_text->m_onEdited = [this] { OnTextEdited(); };
    m_text->m_onCaretMoved = [this] { m_formatBar->SetFormat(m_text->GetSelectionFormat()); };
    m_formatBar->AddEffectKeys(*m_text);

    QWidget* writing = Panel({m_formatBar, Grow(m_text)});
    writing->layout()->setSpacing(kMargin);
    SetLayout(this, Row({MakeSideColumn(), Grow(writing)}));
    layout()->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    setAutoFillBackground(true);
    // No note is set yet, so this hides everything but the Next button. It needs the controls that
    // MakeSideColumn creates.
    LayoutControls();
}

QWidget* CNoteEditView::MakeSideColumn() {
    m_editToggle = MakeButton(kIdEditToggle, "Edit", &CNoteEditView::OnEditToggle);
    m_details = MakeDetails();
    m_editButtons = MakeEditButtons();

    auto* scroller = new QScrollArea;
    scroller->setWidget(Panel({m_details, m_editButtons, kStretch}));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Next and the Edit toggle stay outside the scroller, so they remain in reach however long the
    // details are.
    QAbstractButton* next = MakeButton(kIdNext, "Next >>", &CNoteEditView::OnNextNote);
    QWidget* column = Panel({Row({next, kStretch, m_editToggle}), Grow(scroller)});
    // The width leaves room for the scroll bar beside the widest content, since sideways scrolling
    // is off. If the photo limit were 200, the buttons 180 and the bar 16, the column would be 216
    // wide.
    column->setFixedWidth(std::max(kLargestPhoto.width(), m_editButtons->sizeHint().width()) +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return column;
}

QWidget* CNoteEditView::MakeDetails() {
    m_picture = CenteredLabel(kIdPicture);
    m_caption = CenteredLabel(kIdCaption);
    m_link = WithId(kIdLinkText, new CNoteLink([this] { return m_note; }));
    m_link->SetAutoSize(false);
    m_link->setAlignment(Qt::AlignCenter);
    m_location = CenteredLabel(kIdLocationText);
    return Panel({m_picture, m_caption, m_link, m_location});
}

QWidget* CNoteEditView::MakeEditButtons() {
    m_shortcutOnly =
        WithId(kIdShortcutOnly, new QCheckBox("Shortcut only\n(Don't show icon on map)"));
    // Qt emits clicked only for the user's own action, not for setChecked. Showing a note with
    // this box ticked therefore does not count as an edit.
    connect(m_shortcutOnly, &QCheckBox::clicked, this, &CNoteEditView::OnShortcutOnly);
    return Panel({Row({MakeButton(kIdPhoto, "Photo...", &CNoteEditView::OnPhoto),
                       MakeButton(kIdLink, "Link...", &CNoteEditView::OnLink)}),
                  MakeButton(kIdLocation, "Location && Visibility...", &CNoteEditView::OnLocation),
                  m_shortcutOnly});
}

QAbstractButton* CNoteEditView::MakeButton(Id id, const QString& text,
                                           void (CNoteEditView::*handler)()) {
    auto* button = WithId(id, new CHoverButton(text));
    connect(button, &QAbstractButton::clicked, this, handler);
    return button;
}

void CNoteEditView::SetNote(CKestNote* note, bool editMode) {
    // Must come first, while m_note and the text control still belong together. After the exchange
    // below, the old text would be written into the new note.
    SaveNote();
    m_editMode = editMode;
    // The note already shown keeps its caret and what can be undone.
    if (std::exchange(m_note, note) != note && note)
        m_text->Load(note->m_richText, note->m_strText, CNoteFormatBar::GetFormat());
    if (m_note) {
        // Done even for the note already shown, whose photo or details may have changed since.
        LoadPhoto();
        ShowDetails();
    }
    LayoutControls();
    if (m_note && editMode) m_text->setFocus();
}

// Clearing the flag makes a second call do nothing. The test for a note matters after a deletion,
// when the flag may still be set but there is nothing left to write to.
void CNoteEditView::SaveNote() {
    if (std::exchange(m_textEdited, false) && m_note)
        m_note->m_richText = WriteRtf(*m_text->document());
}

// The plain text is kept current because the tree item is updated from the note on each edit. The
// conversion to formatted text waits for SaveNote, with m_textEdited as the reminder.
void CNoteEditView::OnTextEdited() {
    if (!m_note) return;
    m_textEdited = true;
    m_note->m_strText = WithCrLf(m_text->toPlainText());
    m_tree.UpdateNoteItem(*m_note);
    m_map.GetDocument().SetModifiedFlag();
}

// Unsaved text is dropped along with the note. The pointer has to be cleared here, or the next
// SaveNote would write to a destroyed note.
void CNoteEditView::OnObjectDeleted(const CKestObject& object) {
    if (&object != m_note) return;
    m_note = nullptr;
    LayoutControls();
}

void CNoteEditView::UpdateLocation() {
    if (m_note) m_location->setText(WithLf(m_note->GetLocationText()));
}

// Does nothing without a file name or when the image is already decoded. The file is read only if
// the note does not hold the photo yet. If reading fails the image stays null, and ShowDetails
// hides the picture.
void CNoteEditView::LoadPhoto() {
    if (m_note->m_strPhotoFile.isEmpty() || !m_note->m_photoImage.isNull()) return;
    const WaitCursor wait;
    if (m_note->HasPhoto() || m_note->LoadPhotoFile(m_note->m_strPhotoFile))
        m_note->LoadPhotoFromMemory();
}

// Needs a note. The caption appears only together with a picture, and a link without a text of its
// own shows its address.
void CNoteEditView::ShowDetails() {
    const CKestNote& note = *m_note;
    const bool hasPhoto = !note.m_strPhotoFile.isEmpty() && !note.m_photoImage.isNull();
    if (hasPhoto)
        m_picture->setPixmap(QPixmap::fromImage(ReducePhoto(note.m_photoImage, kLargestPhoto)));
    m_picture->setVisible(hasPhoto);
    m_caption->setText(WithLf(note.m_strPhotoCaption));
    m_caption->setVisible(hasPhoto && !note.m_strPhotoCaption.isEmpty());

    m_link->setText(note.m_strLinkText.isEmpty() ? note.m_strLink : note.m_strLinkText);
    m_link->SetURL(note.m_strLink);
    // The label is shared by all notes, so a visit to one note's link must not colour the next
    // one's.
    m_link->SetVisited(false);
    m_link->setVisible(!note.m_strLink.isEmpty());

    m_shortcutOnly->setChecked(note.m_bShortcutOnly);
    UpdateLocation();
}

// Without a note all of these are hidden. With one, the text is visible in both modes, the details
// only in view mode, and the edit buttons and format bar only in edit mode.
void CNoteEditView::LayoutControls() {
    m_editToggle->setText(m_editMode ? "View" : "Edit");
    m_editToggle->setVisible(m_note);
    m_text->setVisible(m_note);
    m_details->setVisible(m_note && !m_editMode);
    m_editButtons->setVisible(m_note && m_editMode);
    m_formatBar->setVisible(m_note && m_editMode);
}

void CNoteEditView::OnNextNote() { m_tree.ShowNextNote(); }

void CNoteEditView::OnEditToggle() {
    m_editMode = !m_editMode;
    LayoutControls();
}

// Uses m_note without a test, as the other edit handlers do: their buttons are visible only while
// a note is shown.
void CNoteEditView::OnPhoto() {
    CEditPhotoDlg dialog;
    dialog.m_strPhotoPath = m_note->m_strPhotoFile;
    dialog.m_strCaption = m_note->m_strPhotoCaption;
    if (!m_note->m_photoImage.isNull())
        dialog.m_thumbnail = ReducePhoto(m_note->m_photoImage, CEditPhotoDlg::kThumbnailSize);
    if (!dialog.DoModal()) return;

    const bool removed = dialog.m_strPhotoPath.isEmpty();
    // A changed or removed path frees the old photo first, because LoadPhoto returns early while
    // an image is present. If only the caption changed, the loaded image is kept.
    if (removed || dialog.m_strPhotoPath != m_note->m_strPhotoFile) m_note->FreePhoto(false);
    m_note->m_strPhotoFile = dialog.m_strPhotoPath;
    m_note->m_strPhotoCaption = removed ? QString() : dialog.m_strCaption;
    LoadPhoto();
    OnNoteEdited();
}

void CNoteEditView::OnLink() {
    CEditLinkDlg dialog;
    dialog.m_nLinkType = m_note->GetLinkType();
    dialog.m_strPhotoFile = m_note->m_strPhotoFile;
    dialog.m_strLinkText = m_note->m_strLinkText;
    // The note keeps a single address whatever the link type, so it fills only the field that
    // matches the current type.
    if (dialog.m_nLinkType == NoteLinkType::Web) dialog.m_strWebAddress = m_note->m_strLink;
    if (dialog.m_nLinkType == NoteLinkType::File) dialog.m_strDocumentPath = m_note->m_strLink;
    if (!dialog.DoModal()) return;

    m_note->m_strLinkText = dialog.m_strLinkText;
    switch (dialog.m_nLinkType) {
    case NoteLinkType::Photo:
        m_note->m_strLink = m_note->m_strPhotoFile;
        break;
    case NoteLinkType::Web:
        m_note->m_strLink = dialog.m_strWebAddress;
        break;
    case NoteLinkType::File:
        m_note->m_strLink = dialog.m_strDocumentPath;
        break;
    case NoteLinkType::None:
        // The link text was stored above for every type; with no link it is cleared again.
        m_note->m_strLink = m_note->m_strLinkText = QString();
        break;
    }
    OnNoteEdited();
}

// Edits copies, so a cancelled dialog leaves the note as it was. An empty level mask is never
// stored. Once the tree has been asked to delete the note, the method returns, since the note may
// no longer exist.
void CNoteEditView::OnLocation() {
    CGeoPoint position = m_note->GetPosition();
    LevelMask levels = m_note->m_wLevelMask;
    if (!EditNoteLocation(position, &levels, false, "Note Location")) return;
    if (levels != 0) {
        m_note->m_wLevelMask = levels;
    } else if (AskOkCancel("Removing this note from all map levels will delete it. Are you sure "
                           "you want to delete this note?",
                           kWarningCaption, Icon::Warning)) {
        return m_tree.DeleteNote(*m_note, true);
    }
    m_note->SetPosition(position);
    OnNoteEdited();
}

void CNoteEditView::OnShortcutOnly() {
    m_note->m_bShortcutOnly = m_shortcutOnly->isChecked();
    OnNoteEdited();
}

// Follows every change except typing, which goes through OnTextEdited and leaves the map alone.
void CNoteEditView::OnNoteEdited() {
    ShowDetails();
    m_tree.UpdateNoteItem(*m_note);
    m_map.RefreshObjects();
    m_map.GetDocument().SetModifiedFlag();
}

}  // namespace kest
