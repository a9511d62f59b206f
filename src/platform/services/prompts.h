#pragma once

// Everything that stops to ask the user. Call these from the user-interface thread, and never
// while painting. Texts are shown as plain text. The owner is the active window.

#include <QString>
#include <optional>
#include <vector>

#include "platform/base/newest_instance.h"
#include "platform/base/types.h"

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QPrinter;

namespace kest {

inline constexpr char kDefaultCaption[] = "KEST!";
inline constexpr char kWarningCaption[] = "KEST! Warning";

enum class Icon { None, Information, Question, Warning, Error };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct MessagePrompt {
    QString text;
    QString caption = kDefaultCaption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    std::optional<Answer> defaultAnswer;  ///< The first button if not given.

    /// The answers on offer, in order. The last one is also that of Escape.
    std::vector<Answer> Answers() const;
};

struct FilePrompt {
    QString title;
    /// Pairs of text and patterns: "Maps (*.kso)|*.kso|Pictures|*.jpg;*.png||". Case is ignored.
    QString filter;
    Path folder;
    QString fileName;
    /// Added to a name typed without extension; without the point.
    QString defaultExtension;
    int filterIndex = 1;  ///< Counts from 1.
    bool confirmOverwrite = true;
    bool allowSeveral = false;  ///< For opening only.
};

enum class FileMode { Open, Save };

struct FileChoice {
    Path path;
    int filterIndex = 1;
    std::vector<Path> furtherPaths;  ///< The other files, where several are allowed.
};

/// What shows the prompts: widgets in the program, a script in tests. The newest one is in force.
/// While there is none, messages go to the standard error and everything is cancelled.
class PromptService : public NewestInstance<PromptService> {
public:
    virtual ~PromptService() = default;

    virtual Answer ShowMessage(const MessagePrompt& prompt) = 0;
    virtual std::optional<FileChoice> ChooseFile(FileMode mode, const FilePrompt& prompt) = 0;
    virtual std::optional<Path> ChooseFolder(const QString& title, const Path& start) = 0;
    virtual bool ChoosePrinter(QPrinter& printer) = 0;
    virtual bool ChoosePageSetup(QPrinter& printer) = 0;
    virtual int RunModal(QDialog& dialog) = 0;
    virtual QAction* RunMenu(QMenu& menu, const QPoint& globalPosition) = 0;
};

Answer Ask(const MessagePrompt& prompt);
Answer Ask(const QString& text, const QString& caption, Buttons buttons, Icon icon = Icon::None);
/// True for Yes, and for OK.
bool AskYesNo(const QString& text, const QString& caption, Icon icon = Icon::None);
bool AskOkCancel(const QString& text, const QString& caption, Icon icon = Icon::None);

void ShowMessage(const QString& text, const QString& caption = kDefaultCaption,
                 Icon icon = Icon::None);
void ShowWarning(const QString& text, const QString& caption = kWarningCaption);

/// Empty when cancelled. A file to open exists.
std::optional<FileChoice> ChooseFileToOpen(const FilePrompt& prompt);
std::optional<FileChoice> ChooseFileToSave(const FilePrompt& prompt);
std::optional<Path> ChooseFolder(const QString& title, const Path& start = {});

/// The print and page setup dialogs; they change `printer` and return true for OK.
bool ChoosePrinter(QPrinter& printer);
bool ChoosePageSetup(QPrinter& printer);

/// In place of `dialog.exec()`, with the same result.
int RunModal(QDialog& dialog);
/// In place of `menu.exec()`: triggers the chosen action and returns it, or null.
QAction* RunMenu(QMenu& menu, const QPoint& globalPosition);

/// Whether a prompt other than a menu is waiting for its answer. Timers keep firing meanwhile.
bool IsPromptOpen();

}  // namespace kest
