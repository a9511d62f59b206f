#include <QApplication>

#include "platform/services/run_log.h"
#include "platform/ui/widget_services.h"
#include "shell/app/kest_app.h"

int main(int argc, char** argv) {
    using namespace kest;

    const RunLog log;
    const QApplication application(argc, argv);
    QApplication::setDesktopFileName("kest");
    const WidgetServices services;

    CKestApp app;
    return app.InitInstance(argc > 1 ? argv[1] : "") ? QApplication::exec() : EXIT_FAILURE;
}
