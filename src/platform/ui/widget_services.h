#pragma once

#include <optional>

#include "platform/services/input_check.h"
#include "platform/services/prompts.h"

namespace kest {

/// The prompts, the wait cursor and the input check on Qt's widgets. Each `main` makes one, right
/// after the QApplication; a test that wants them too makes it before its ScriptedPrompts.
class WidgetServices final : public PromptService, public InputService {
public:
    WidgetServices();

    Answer ShowMessage(const MessagePrompt& prompt) override;
    std::optional<FileChoice> ChooseFile(FileMode mode, const FilePrompt& prompt) override;
    std::optional<Path> ChooseFolder(const QString& title, const Path& start) override;
    bool ChoosePrinter(QPrinter& printer) override;
    bool ChoosePageSetup(QPrinter& printer) override;
    int RunModal(QDialog& dialog) override;
    QAction* RunMenu(QMenu& menu, const QPoint& globalPosition) override;

    bool TakePendingPress() override;
    void SetWaitCursor(bool shown) override;

private:
    void SetWaitDepth(int depth);
    /// Where a file dialog that names no folder of its own opens: the folder of the last file or
    /// folder chosen in such a dialog, else the user's documents, else the home folder.
    QString GetStartFolder(const Path& asked) const;
    void RememberFolder(const Path& asked, const QString& chosen);

    int m_waitDepth = 0;
    QString m_lastFolder;
};

}  // namespace kest
