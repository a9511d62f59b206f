// The program that a user starts: the splash, a waiting update, then the map program, whose exit
// status becomes ours.

#include <QApplication>
#include <span>

#include "companions/launcher/launcher_dlg.h"
#include "platform/base/command_line.h"
#include "platform/base/folders.h"
#include "platform/base/program_names.h"
#include "platform/ui/display_check.h"
#include "platform/ui/widget_services.h"

int main(int argc, char** argv) {
    using namespace kest;

    const CommandLine line = ParseCommandLine(std::span(argv + 1, argv + argc));
    // Command lines that can be answered at once end here, before any application object or window
    // is made.
    if (const auto status = AnswerWithoutStarting(line)) return *status;

    // Declared outside the block because the dialog keeps a reference to it and the program
    // outlives the window. Leaving the block destroys the dialog and the application before the
    // wait begins.
    ChildProcess mapProgram;
    {
        const auto application = MakeApplication(argc, argv);
        const WidgetServices services;
        const Path program = FindProgram(kMainProgram);
        CLauncherDlg launcher({.ownFolder = ExecutablePath().parent_path(),
                               .dataFolder = DataFolder(),
                               .program = program.empty() ? DataFolder() / kMainProgram : program,
                               .arguments = FileArguments(line.files)},
                              mapProgram);
        launcher.exec();
    }
    // If no exit status can be had, the launcher reports failure.
    return mapProgram.WaitForExit().value_or(EXIT_FAILURE);
}
