#include <thread>

#include <QApplication>
#include <QFontDatabase>

#include "platform/services/run_log.h"
#include "platform/ui/widget_services.h"
#include "shell/app/kest_app.h"

int main(int argc, char** argv) {
    using namespace kest;

    const RunLog log;
    const QApplication application(argc, argv);
    // Listing the installed fonts takes longer than anything else before the window (every face of
    // every collection is read), so it goes on while the preferences and catalogs load; the first
    // text to be measured waits for it.
    const std::jthread fontList([] { QFontDatabase::families(); });
    QApplication::setDesktopFileName("kest");
    const WidgetServices services;

    CKestApp app;
    return app.InitInstance(argc > 1 ? argv[1] : "") ? QApplication::exec() : EXIT_FAILURE;
}
