#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

namespace kest::test {

/// Runs the tests inside a QApplication on the named Qt platform.
inline int RunWithApplication(int& argc, char** argv, const char* platform) {
    qputenv("QT_QPA_PLATFORM", platform);
    const QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}

}  // namespace kest::test
