#include <QApplication>

#include "platform/base/folders.h"
#include "platform/base/program_names.h"
#include "platform/ui/widget_services.h"
#include "shell/app/file_types.h"
#include "shell/app/kest_app.h"

int main(int argc, char** argv) {
    using namespace kest;

    const QApplication application(argc, argv);
    QApplication::setDesktopFileName("kest");
    const WidgetServices services;

    CKestApp app;
    const Path launcher = app.GetLauncherFolder() / kLauncherProgram;
    RegisterShellFileTypes(IsExecutableFile(launcher) ? launcher : ExecutablePath());
    return app.InitInstance(argc > 1 ? argv[1] : "") ? QApplication::exec() : EXIT_FAILURE;
}
