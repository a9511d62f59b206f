#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/services/prompts.h"

namespace kest::fuzz {

/// Answers every message as Escape would and cancels every other prompt, except that the next
/// file dialog may be given a file and a modal dialog may be worked by `workDialog`. Unlike the
/// tests' prompts it keeps nothing of what it showed, so that a long run does not fill the memory.
class DecliningPrompts final : public PromptService {
public:
    void GiveFile(const Path& path) { m_file = FileChoice{path}; }

    Answer ShowMessage(const MessagePrompt& prompt) override { return prompt.Answers().back(); }
    std::optional<FileChoice> ChooseFile(FileMode, const FilePrompt&) override {
        return std::exchange(m_file, std::nullopt);
    }
    std::optional<Path> ChooseFolder(const QString&, const Path&) override { return {}; }
    bool ChoosePrinter(QPrinter&) override { return false; }
    bool ChoosePageSetup(QPrinter&) override { return false; }
    int RunModal(QDialog& dialog) override { return workDialog ? workDialog(dialog) : 0; }
    QAction* RunMenu(QMenu&, const QPoint&) override { return nullptr; }

    /// Returns the dialog's result.
    std::function<int(QDialog&)> workDialog;

private:
    std::optional<FileChoice> m_file;
};

}  // namespace kest::fuzz
