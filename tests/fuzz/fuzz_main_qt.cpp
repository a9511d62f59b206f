// The start of a fuzz target whose reader needs Qt: a home of its own, so that nothing the reader
// saves or looks up touches the user's files, and an application on the offscreen platform.

#include <QApplication>

#include "fuzz/fuzz_input.h"
#include "support/private_home.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kest::fuzz::PreferMemoryFolder();
    static const kest::test::PrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    static const QApplication application(*argc, *argv);
    return 0;
}
