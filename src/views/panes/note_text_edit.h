#pragma once

#include <QTextEdit>
#include <functional>

namespace kest {

/// The formatted text of a note. It takes no pictures or tables, and only so much text from the
/// user; a longer note from a file shows in full.
class CNoteTextEdit final : public QTextEdit {
public:
    static constexpr int kMaxLength = 32768;

    CNoteTextEdit();

    /// Shows `richText` or, if that cannot be read, `plainText`. `format` is for the latter and
    /// for an empty note. Nothing can be undone afterwards.
    void Load(const QByteArray& richText, const QString& plainText, const QTextCharFormat& format);

    /// Applies `change` to the selection, or else to the word at the caret and what is typed next.
    void ApplyCharFormat(const QTextCharFormat& change);
    /// Bold, italic and underline count only where the whole selection has them.
    QTextCharFormat GetSelectionFormat() const;

    /// The user has changed the text or its format.
    std::function<void()> m_onEdited;
    /// A click or a key may have moved the caret in a text that is not empty.
    std::function<void()> m_onCaretMoved;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void FormatEmptyText(const QTextCharFormat& change);
    /// How many characters may replace the selection.
    int GetRoom() const;

    bool m_loading = false;
};

}  // namespace kest
