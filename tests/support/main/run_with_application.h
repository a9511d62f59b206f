/*
 * Runs the tests inside a QApplication and returns Google Test's exit code. The caller names the
 * Qt platform and must have initialised the test framework before. The order of the steps in
 * RunWithApplication matters, as the application reads the environment and may change the locale
 * while it is constructed.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <clocale>

namespace kest::test {

/// The colours of a dark desktop theme, for looking at the screenshots (KEST_SCREENSHOTS) that
/// the tests take with KEST_TEST_PALETTE=dark.
inline QPalette DarkPalette() {
    QPalette palette;
    const QColor window(0x35, 0x37, 0x3a), base(0x24, 0x25, 0x27), text(0xe8, 0xe8, 0xe8);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x6c, 0xa8, 0xff));
    palette.setColor(QPalette::Light, QColor(0x4a, 0x4c, 0x50));
    palette.setColor(QPalette::Midlight, QColor(0x40, 0x42, 0x46));
    palette.setColor(QPalette::Mid, QColor(0x2a, 0x2b, 0x2d));
    palette.setColor(QPalette::Dark, QColor(0x1e, 0x1f, 0x20));
    palette.setColor(QPalette::Shadow, Qt::black);
    // Must come after the calls above: setColor without a group also sets the disabled group and
    // would overwrite this grey.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

/// Runs the tests inside a QApplication on the named Qt platform.
inline int RunWithApplication(int& argc, char** argv, const char* platform) {
    // Replaces a platform already set in the environment.
    qputenv("QT_QPA_PLATFORM", platform);
    // Qt keeps a reference to argc, so it must be the caller's variable, which outlives the
    // application.
    const QApplication application(argc, argv);
    if (qEnvironmentVariable("KEST_TEST_PALETTE") == "dark")
        QApplication::setPalette(DarkPalette());
    // QApplication adopts the user's locale on Unix; with a decimal comma, strtod would read "1.5"
    // as 1.
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}

}  // namespace kest::test
