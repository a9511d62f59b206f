#pragma once

#include <deque>
#include <functional>
#include <variant>

#include "platform/services/prompts.h"
#include "support/qt_printers.h"

namespace kest::test {

/// Answers the prompts of the code under test, in the order in which they are expected. A prompt
/// that does not fit the next expectation fails the test and is cancelled; so does an expectation
/// that is left over at the end.
class ScriptedPrompts final : public PromptService {
public:
    using DialogScript = std::function<int(QDialog&)>;
    using MenuScript = std::function<QAction*(QMenu&)>;
    using PrinterScript = std::function<bool(QPrinter&)>;

    ~ScriptedPrompts() override;

    /// A message box whose text contains `text`.
    void Expect(const QString& text, Answer answer = Answer::Ok);
    /// A file or folder dialog. An empty path cancels it; `filterIndex` 0 keeps the one offered.
    void ExpectFile(const Path& path, int filterIndex = 0);
    void ExpectFolder(const Path& path);
    /// The print or the page setup dialog.
    void ExpectPrinter(PrinterScript script);
    /// A modal dialog and a context menu. See Drive and PickMenuItem in support/ui/dialog_driver.h.
    void ExpectDialog(DialogScript script);
    void ExpectMenu(MenuScript script);

    /// From now on, message boxes that are not expected next get the answer of Escape and pass.
    void AllowOtherMessages() { m_allowOtherMessages = true; }

    bool AllAnswered() const { return m_script.empty(); }
    /// What has been shown, for a look at captions, icons and filters.
    const std::vector<MessagePrompt>& Messages() const { return m_messages; }
    const std::vector<FilePrompt>& FilePrompts() const { return m_filePrompts; }

    Answer ShowMessage(const MessagePrompt& prompt) override;
    std::optional<FileChoice> ChooseFile(FileMode mode, const FilePrompt& prompt) override;
    std::optional<Path> ChooseFolder(const QString& title, const Path& start) override;
    bool ChoosePrinter(QPrinter& printer) override;
    bool ChoosePageSetup(QPrinter& printer) override { return ChoosePrinter(printer); }
    int RunModal(QDialog& dialog) override;
    QAction* RunMenu(QMenu& menu, const QPoint& globalPosition) override;

private:
    struct Message {
        QString text;
        Answer answer;
    };
    struct Step {
        QString description;
        std::variant<Message, FileChoice, Path, PrinterScript, DialogScript, MenuScript> reply;
    };

    template <class Reply>
    std::optional<Reply> Take(const QString& shown);
    void ReportUnexpected(const QString& shown) const;

    std::deque<Step> m_script;
    std::vector<MessagePrompt> m_messages;
    std::vector<FilePrompt> m_filePrompts;
    bool m_allowOtherMessages = false;
};

}  // namespace kest::test
