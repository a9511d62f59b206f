/*
 * Edits the rich text of one note and limits how much the user can add. Load fills the document
 * with m_loading set, which keeps its changes from reaching m_onEdited. Typing, input methods and
 * pasting ask GetRoom first: the first two are refused when there is too little room, while pasted
 * text is cut to fit. Format changes take a path of their own in an empty document, which has no
 * characters to carry them.
 */
#include "views/panes/note_text_edit.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include "platform/services/qt_text.h"
#include "platform/ui/rich_text.h"
#include "views/panes/pane_input.h"

namespace kest {
namespace {

enum Id { kIdCutText = 33131, kIdCopyText = 33132, kIdPasteText = 33133 };

// Backspace, Delete and a key without text are neither printable nor space, so they still work in
// a full note; Enter and Tab count as space. Half of a surrogate pair is not printable by itself,
// hence its own test.
bool AddsText(const QKeyEvent& event) {
    const QChar typed = event.text().isEmpty() ? QChar() : event.text().front();
    return typed.isPrint() || typed.isSpace() || typed.isSurrogate();
}

/// The start of `html`, with no more formatting than a note can store.
QTextDocumentFragment ReduceHtml(const QString& html, const QFont& font, int maxLength) {
    QTextDocument text;
    text.setDefaultFont(font);
    text.setHtml(html);
    ReadRtf(WriteRtf(text), text);
    QTextCursor start(&text);
    // characterCount includes the final paragraph mark: for "abc" it is 4, and the last valid
    // position is 3.
    start.setPosition(std::min(maxLength, text.characterCount() - 1), QTextCursor::KeepAnchor);
    return start.selection();
}

}  // namespace

CNoteTextEdit::CNoteTextEdit() {
    // Notes carry their own colours, which are chosen for paper.
    QPalette paper = palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    setPalette(paper);

    // textChanged also fires for format changes. m_onEdited must be set before the first edit,
    // since calling an empty std::function throws.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_loading) m_onEdited();
    });
}

void CNoteTextEdit::Load(const QByteArray& richText, const QString& plainText,
                         const QTextCharFormat& format) {
    const QScopedValueRollback loading(m_loading, true);
    if (!ReadRtf(richText, *document())) {
        document()->clear();
        QTextCursor(document()).insertText(WithLf(plainText), format);
    }
    setTextCursor(QTextCursor(document()));
    if (document()->isEmpty()) FormatEmptyText(format);
    // Comes last, so that the formatting of an empty note just above is dropped from the undo
    // history too.
    document()->clearUndoRedoStacks();
}

void CNoteTextEdit::FormatEmptyText(const QTextCharFormat& change) {
    // Choosing a format for an empty note does not count as an edit. The rollback restores the
    // former value, so m_loading stays true when Load is the caller.
    const QScopedValueRollback loading(m_loading, true);
    textCursor().mergeBlockCharFormat(change);
    mergeCurrentCharFormat(change);
}

void CNoteTextEdit::ApplyCharFormat(const QTextCharFormat& change) {
    if (document()->isEmpty()) return FormatEmptyText(change);
    // A separate cursor selects the word, so the caret that the user sees does not move.
    if (QTextCursor word = textCursor(); !word.hasSelection()) {
        word.select(QTextCursor::WordUnderCursor);
        word.mergeCharFormat(change);
    }
    mergeCurrentCharFormat(change);
}

QTextCharFormat CNoteTextEdit::GetSelectionFormat() const {
    QTextCharFormat common = currentCharFormat();
    const int start = textCursor().selectionStart();
    const int end = textCursor().selectionEnd();
    for (QTextBlock block = document()->findBlock(start);
         start < end && block.isValid() && block.position() < end; block = block.next()) {
        for (const QTextLayout::FormatRange& run : block.textFormats()) {
            const int runStart = block.position() + run.start;
            // Runs that only touch the selection do not count: for a selection from 5 to 10, a run
            // from 0 to 5 is skipped and one from 5 to 8 is checked.
            if (runStart >= end || runStart + run.length <= start) continue;
            if (!run.format.font().bold()) common.setFontWeight(QFont::Normal);
            if (!run.format.fontItalic()) common.setFontItalic(false);
            if (!run.format.fontUnderline()) common.setFontUnderline(false);
        }
    }
    return common;
}

int CNoteTextEdit::GetRoom() const {
    const int selected = textCursor().selectionEnd() - textCursor().selectionStart();
    // In a text of 32768 characters with 10 selected the room is 10. A loaded note that is longer
    // gives 0 rather than a negative number.
    return std::max(kMaxLength - (document()->characterCount() - 1 - selected), 0);
}

void CNoteTextEdit::keyPressEvent(QKeyEvent* event) {
    if (AddsText(*event) && GetRoom() < event->text().size()) return QApplication::beep();
    QTextEdit::keyPressEvent(event);
}

void CNoteTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Only the committed text is dropped; the base class still needs the event to update the
    // composition.
    if (GetRoom() < event->commitString().size()) event->setCommitString({});
    QTextEdit::inputMethodEvent(event);
}

void CNoteTextEdit::keyReleaseEvent(QKeyEvent* event) {
    QTextEdit::keyReleaseEvent(event);
    if (!document()->isEmpty()) m_onCaretMoved();
}

void CNoteTextEdit::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    if (!document()->isEmpty()) m_onCaretMoved();
}

bool CNoteTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() || source->hasHtml();
}

void CNoteTextEdit::insertFromMimeData(const QMimeData* source) {
    // Both branches ask GetRoom before they insert, while the selection that will be replaced
    // still counts as free.
    if (source->hasHtml()) {
        const QFont font = currentCharFormat().font();
        textCursor().insertFragment(ReduceHtml(source->html(), font, GetRoom()));
    } else {
        insertPlainText(WithLf(source->text()).left(GetRoom()));
    }
    ensureCursorVisible();
}

void CNoteTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    CPaneMenu menu(*this);
    menu.Add(kIdCutText, "Cu&t\tCtrl+X", [this] { cut(); });
    menu.Add(kIdCopyText, "&Copy\tCtrl+C", [this] { copy(); });
    menu.Add(kIdPasteText, "&Paste\tCtrl+P", [this] { paste(); })->setEnabled(canPaste());
    menu.Run(*event, viewport()->mapToGlobal(cursorRect().topLeft()));
}

}  // namespace kest
