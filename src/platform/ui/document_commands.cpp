/*
 * Fills a block of menu commands from the stored list of recent files, and settles whether a
 * document's frame may close. Each command holds only its position in the list, and looks up the
 * file when it is chosen. The entries are written once when they are appended and again whenever
 * the menu is about to show.
 */
#include "platform/ui/document_commands.h"

#include <iterator>
#include <vector>

#include <QCloseEvent>
#include <QMenu>

#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/services/document.h"
#include "platform/services/qt_text.h"
#include "platform/services/recent_files.h"
#include "platform/ui/command_table.h"

namespace kest {
namespace {

constexpr int kRecentFileCount = kMaxRecentFiles;

void ShowRecentFiles(CommandTable& commands) {
    const std::vector<Path> files = RecentFiles();
    for (int i = 0; i < kRecentFileCount; ++i) {
        Command& command = commands[kIdFirstRecentFile + i];
        const bool used = i < std::ssize(files);
        const Path file = used ? files[i] : Path();
        // A single ampersand in a menu text marks a shortcut letter, so "R&D.txt" has to become
        // "R&&D.txt" to show as it is.
        const QString name = FromPath(file.filename()).replace('&', "&&");
        command.StatusTip(FromPath(file)).EnabledIf([used] { return used; });
        command.Action()->setText(used ? QString("&%1 ").arg(i + 1) + name : "Recent File");
        // Unused entries are hidden except the first, which stays as a disabled placeholder when
        // the list is empty.
        command.Action()->setVisible(used || i == 0);
        command.Action()->setEnabled(used);
    }
}

void OpenRecentFile(int index, const std::function<void(const Path&)>& open) {
    // The list is read anew, as it may have become shorter since the menu was filled; the index is
    // checked for that reason.
    const std::vector<Path> files = RecentFiles();
    if (index >= std::ssize(files)) return;
    if (FileExists(files[index])) return open(files[index]);
    RemoveRecentFile(files[index]);
    ReportFileFailure(FileFailure::Open, files[index], kErrorFileNotFound);
}

}  // namespace

void AppendRecentFiles(CommandTable& commands, QMenu& menu,
                       const std::function<void(const Path&)>& open) {
    for (int i = 0; i < kRecentFileCount; ++i) {
        commands[kIdFirstRecentFile + i].Run([i, open] { OpenRecentFile(i, open); });
        commands.Append(menu, {kIdFirstRecentFile + i});
    }
    ShowRecentFiles(commands);
    QObject::connect(&menu, &QMenu::aboutToShow, &commands,
                     [&commands] { ShowRecentFiles(commands); });
}

bool CloseDocumentFrame(Document& document, QCloseEvent& event) {
    // The document hears of the closing only once SaveModified() has agreed; otherwise the event
    // is ignored and the frame stays.
    event.setAccepted(document.SaveModified());
    if (event.isAccepted()) document.PreCloseFrame();
    return event.isAccepted();
}

}  // namespace kest
