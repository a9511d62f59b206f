/*
 * Puts the home folder, display and platform choice in place before QApplication starts and reads
 * them; on return the application is destroyed first.
 */
#include "harness/whole_program.h"

#include <QApplication>

#include "support/private_home.h"
#include "support/virtual_display.h"

namespace kest::bench {

int RunWholeProgram(int argc, char** argv, const std::function<bool()>& measure) {
    const test::PrivateHome home;
    const test::VirtualDisplay display;
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QApplication application(argc, argv);
    return measure() ? 0 : 1;
}

}  // namespace kest::bench
