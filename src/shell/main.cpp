#include <thread>

#include <QApplication>
#include <QFontDatabase>
#include <span>

#include "platform/base/command_line.h"
#include "platform/base/process.h"
#include "platform/services/run_log.h"
#include "platform/ui/display_check.h"
#include "platform/ui/widget_services.h"
#include "shell/app/kest_app.h"

int main(int argc, char** argv) {
    using namespace kest;

    EndWithParentIfAsked();
    const CommandLine line = ParseCommandLine(std::span(argv + 1, argv + argc));
    if (const auto status = AnswerWithoutStarting(line)) return *status;

    const RunLog log;
    const auto application = MakeApplication(argc, argv);
    // Listing the installed fonts takes longer than anything else before the window (every face of
    // every collection is read), so it goes on while the preferences and catalogs load; the first
    // text to be measured waits for it.
    const std::jthread fontList([] { QFontDatabase::families(); });
    QApplication::setDesktopFileName("kest");
    const WidgetServices services;

    CKestApp app;
    return app.InitInstance(line.files) ? QApplication::exec() : EXIT_FAILURE;
}
