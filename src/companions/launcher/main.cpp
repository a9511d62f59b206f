#include <QApplication>

#include "companions/launcher/launcher_dlg.h"
#include "platform/base/folders.h"
#include "platform/base/program_names.h"
#include "platform/ui/widget_services.h"

int main(int argc, char** argv) {
    using namespace kest;

    const QApplication application(argc, argv);
    const WidgetServices services;

    const Path program = FindProgram(kMainProgram);
    CLauncherDlg launcher({.ownFolder = ExecutablePath().parent_path(),
                           .dataFolder = DataFolder(),
                           .program = program.empty() ? DataFolder() / kMainProgram : program,
                           .arguments = {argv + 1, argv + argc}});
    launcher.exec();
}
