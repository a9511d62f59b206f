#pragma once

#include <QWidget>

#include "document/document_observer.h"

class QAbstractButton;
class QLabel;

namespace kest {

class CHyperLink;
class CKestNote;
class CKestObjectTreeView;
class CKestView;
class CNoteFormatBar;
class CNoteTextEdit;

/// Shows one note beside the object tree: its text, and either its photo, link and location or,
/// in edit mode, the means to change them. The text can be typed in either mode.
class CNoteEditView final : public QWidget, private CDocumentObserver {
public:
    enum Id {
        kIdText = 1481,
        kIdNext = 1483,
        kIdEditToggle = 1484,
        kIdLocationText = 1485,
        kIdLinkText = 1486,
        kIdCaption = 1487,
        kIdPicture = 1488,
        kIdPhoto = 1490,
        kIdLink = 1491,
        kIdLocation = 1492,
        kIdShortcutOnly = 1493,
    };

    CNoteEditView(CKestObjectTreeView& tree, CKestView& map);

    /// Saves the note shown so far, and shows this one or none.
    void SetNote(CKestNote* note, bool editMode = false);
    /// Stores the formatted text in the note. A note that was only read keeps its bytes, and with
    /// them any formatting that we cannot show.
    void SaveNote();
    /// After the note has moved, or the coordinate format has changed.
    void UpdateLocation();

private:
    void OnObjectDeleted(const CKestObject& object) override;
    void OnBeforeSave() override { SaveNote(); }

    QWidget* MakeSideColumn();
    QWidget* MakeDetails();
    QWidget* MakeEditButtons();
    QAbstractButton* MakeButton(Id id, const QString& text, void (CNoteEditView::*handler)());

    void LoadPhoto();
    void ShowDetails();
    void LayoutControls();

    void OnTextEdited();
    void OnNextNote();
    void OnEditToggle();
    void OnPhoto();
    void OnLink();
    void OnLocation();
    void OnShortcutOnly();
    void OnNoteEdited();

    CKestObjectTreeView& m_tree;
    CKestView& m_map;
    CKestNote* m_note = nullptr;
    bool m_editMode = false;
    bool m_textEdited = false;

    CNoteTextEdit* m_text;
    CNoteFormatBar* m_formatBar;
    QAbstractButton* m_editToggle = nullptr;
    QWidget* m_details = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_caption = nullptr;
    CHyperLink* m_link = nullptr;
    QLabel* m_location = nullptr;
    QWidget* m_editButtons = nullptr;
    QAbstractButton* m_shortcutOnly = nullptr;
};

}  // namespace kest
