/*
 * Runs the tests in a QApplication on Qt's offscreen platform, with a private home and a filter
 * over Qt's messages.
 */
#include <gmock/gmock.h>

#include <iostream>

#include "support/main/run_with_application.h"
#include "support/private_home.h"

namespace {

/// The offscreen platform complains about every window that is shown.
void DropPlatformChatter(QtMsgType, const QMessageLogContext&, const QString& message) {
    // This handler replaces Qt's own output, so other messages have to be printed here.
    if (!message.startsWith("This plugin does not support"))
        std::cerr << qPrintable(message) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const kest::test::PrivateHome home;
    // Installed before the application exists, so that messages from its start are filtered too.
    qInstallMessageHandler(DropPlatformChatter);
    return kest::test::RunWithApplication(argc, argv, "offscreen");
}
