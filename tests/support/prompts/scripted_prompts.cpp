/*
 * Plays the user for code that asks through PromptService. The Expect functions add steps to the
 * back of m_script, and a prompt looks only at the front: a fit removes the step and gives its
 * reply, anything else leaves it there and is answered as cancelled. The type held in the variant
 * tells which kind of prompt a step is for. The destructor reports steps that are left, so the
 * object must end while its test is still running.
 */
#include "support/prompts/scripted_prompts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kest::test {

ScriptedPrompts::~ScriptedPrompts() {
    for (const Step& step : m_script)
        ADD_FAILURE() << "never shown: " << step.description.toStdString();
}

void ScriptedPrompts::Expect(const QString& text, Answer answer) {
    m_script.push_back({"a message with \"" + text + '"', Message{text, answer}});
}

void ScriptedPrompts::ExpectFile(const Path& path, int filterIndex) {
    m_script.push_back({"a file dialog", FileChoice{path, filterIndex}});
}

void ScriptedPrompts::ExpectFolder(const Path& path) {
    m_script.push_back({"a folder dialog", path});
}

void ScriptedPrompts::ExpectPrinter(PrinterScript script) {
    m_script.push_back({"a printer dialog", std::move(script)});
}

void ScriptedPrompts::ExpectDialog(DialogScript script) {
    m_script.push_back({"a dialog", std::move(script)});
}

void ScriptedPrompts::ExpectMenu(MenuScript script) {
    m_script.push_back({"a menu", std::move(script)});
}

Answer ScriptedPrompts::ShowMessage(const MessagePrompt& prompt) {
    m_messages.push_back(prompt);
    const Message* next =
        m_script.empty() ? nullptr : std::get_if<Message>(&m_script.front().reply);
    if (!next || !prompt.text.contains(next->text)) {
        if (!m_allowOtherMessages) ReportUnexpected("the message \"" + prompt.text + '"');
        return prompt.Answers().back();
    }
    // Copied first, as pop_front destroys the step that `next` points into.
    const Answer answer = next->answer;
    m_script.pop_front();
    // An answer that the message has no button for fails the test but is still returned.
    EXPECT_EQ(std::ranges::count(prompt.Answers(), answer), 1)
        << "no such button: " << prompt.text.toStdString();
    return answer;
}

std::optional<FileChoice> ScriptedPrompts::ChooseFile(FileMode, const FilePrompt& prompt) {
    m_filePrompts.push_back(prompt);
    auto choice = Take<FileChoice>("the file dialog \"" + prompt.title + '"');
    // An empty path uses up its step and cancels the dialog.
    if (!choice || choice->path.empty()) return std::nullopt;
    if (choice->filterIndex == 0) choice->filterIndex = prompt.filterIndex;
    return choice;
}

std::optional<Path> ScriptedPrompts::ChooseFolder(const QString& title, const Path&) {
    const auto folder = Take<Path>("the folder dialog \"" + title + '"');
    return folder && !folder->empty() ? folder : std::nullopt;
}

bool ScriptedPrompts::ChoosePrinter(QPrinter& printer) {
    const auto script = Take<PrinterScript>("a printer dialog");
    return script && (*script)(printer);
}

int ScriptedPrompts::RunModal(QDialog& dialog) {
    // The step is already gone when the script runs, so prompts raised from within the dialog meet
    // the next step. Without a script the result is 0, which is QDialog::Rejected.
    const auto script = Take<DialogScript>("a dialog");
    return script ? (*script)(dialog) : 0;
}

QAction* ScriptedPrompts::RunMenu(QMenu& menu, const QPoint&) {
    const auto script = Take<MenuScript>("a menu");
    return script ? (*script)(menu) : nullptr;
}

// Removes the front step only if it holds a Reply; otherwise reports the mismatch and leaves the
// step for a later prompt.
template <class Reply>
std::optional<Reply> ScriptedPrompts::Take(const QString& shown) {
    if (m_script.empty() || !std::holds_alternative<Reply>(m_script.front().reply)) {
        ReportUnexpected(shown);
        return std::nullopt;
    }
    Reply reply = std::get<Reply>(std::move(m_script.front().reply));
    m_script.pop_front();
    return reply;
}

void ScriptedPrompts::ReportUnexpected(const QString& shown) const {
    ADD_FAILURE() << "expected "
                  << (m_script.empty() ? "no prompt" : m_script.front().description.toStdString())
                  << ", but got " << shown.toStdString();
}

}  // namespace kest::test
