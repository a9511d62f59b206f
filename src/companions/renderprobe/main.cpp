// Tries OpenGL in a process of its own, where a crashing driver costs the user nothing.

#include <QApplication>

#include "companions/renderprobe/main_frame.h"
#include "companions/renderprobe/probe_run.h"
#include "platform/services/clock_timer.h"
#include "platform/ui/widget_services.h"

int main(int argc, char** argv) {
    using namespace kest;

    const QApplication application(argc, argv);
    const WidgetServices services;

    renderprobe::CMainFrame frame;
    frame.showMinimized();
    CClockTimer::SingleShot(Milliseconds::zero(), nullptr, [&] {
        renderprobe::RunProbe({argv + 1, argv + argc});
        QApplication::quit();
    });
    return QApplication::exec();
}
