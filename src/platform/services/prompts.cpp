/*
 * Routes questions, messages, dialogs and menus to the newest PromptService, with a cancelled
 * result when there is none. The message helpers all end in Ask, which without a service writes
 * the text to standard error. Dialogs go through Forward, which also sets the flag that
 * IsPromptOpen reports.
 */
#include "platform/services/prompts.h"

#include <cstdio>
#include <utility>

#include "platform/base/scope_guard.h"

namespace kest {
namespace {

bool promptOpen = false;

/// Passes a prompt on to the service; without one, the result is that of a cancelled prompt.
template <class Result, class... Parameters, class... Values>
Result Forward(Result (PromptService::*prompt)(Parameters...), Values&&... values) {
    PromptService* service = PromptService::Newest();
    const ScopedValue open(promptOpen, true);
    // Result() is false for a bool, an empty optional for a choice, and 0 for RunModal, which
    // equals QDialog::Rejected.
    return service ? (service->*prompt)(std::forward<Values>(values)...) : Result();
}

}  // namespace

// The order matters: Ask takes the last answer when nobody can be asked, so the one that declines
// must stay at the end.
std::vector<Answer> MessagePrompt::Answers() const {
    switch (buttons) {
    case Buttons::Ok:
        break;
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    // Buttons::Ok arrives here through its break. The list is never empty, which back() in Ask
    // relies on.
    return {Answer::Ok};
}

Answer Ask(const MessagePrompt& prompt) {
    // Looked up here because Forward without a service would return a default Answer, whatever
    // buttons the prompt has.
    if (PromptService::Newest()) return Forward(&PromptService::ShowMessage, prompt);
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(prompt.caption), qUtf8Printable(prompt.text));
    // YesNoCancel gives Cancel and YesNo gives No, so AskYesNo returns false.
    return prompt.Answers().back();
}

Answer Ask(const QString& text, const QString& caption, Buttons buttons, Icon icon) {
    return Ask({text, caption, buttons, icon});
}

bool AskYesNo(const QString& text, const QString& caption, Icon icon) {
    return Ask(text, caption, Buttons::YesNo, icon) == Answer::Yes;
}

bool AskOkCancel(const QString& text, const QString& caption, Icon icon) {
    return Ask(text, caption, Buttons::OkCancel, icon) == Answer::Ok;
}

void ShowMessage(const QString& text, const QString& caption, Icon icon) {
    Ask(text, caption, Buttons::Ok, icon);
}

void ShowWarning(const QString& text, const QString& caption) {
    ShowMessage(text, caption, Icon::Warning);
}

std::optional<FileChoice> ChooseFileToOpen(const FilePrompt& prompt) {
    return Forward(&PromptService::ChooseFile, FileMode::Open, prompt);
}

std::optional<FileChoice> ChooseFileToSave(const FilePrompt& prompt) {
    return Forward(&PromptService::ChooseFile, FileMode::Save, prompt);
}

std::optional<Path> ChooseFolder(const QString& title, const Path& start) {
    return Forward(&PromptService::ChooseFolder, title, start);
}

bool ChoosePrinter(QPrinter& printer) { return Forward(&PromptService::ChoosePrinter, printer); }

bool ChoosePageSetup(QPrinter& printer) {
    return Forward(&PromptService::ChoosePageSetup, printer);
}

int RunModal(QDialog& dialog) { return Forward(&PromptService::RunModal, dialog); }

// Bypasses Forward, so an open menu does not count as a prompt for IsPromptOpen. Null without a
// service reads as nothing chosen.
QAction* RunMenu(QMenu& menu, const QPoint& globalPosition) {
    PromptService* service = PromptService::Newest();
    return service ? service->RunMenu(menu, globalPosition) : nullptr;
}

bool IsPromptOpen() { return promptOpen; }

}  // namespace kest
