#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include "platform/ui/widget_services.h"

namespace kest {
namespace {

// On a display without a window manager, as here, nobody gives the keyboard back when a dialog
// closes. Mends menu shortcuts that then did nothing until the user clicked the main window.
TEST(DialogFocus, TheKeyboardGoesBackToTheMainWindowWhenADialogCloses) {
    const WidgetServices services;
    QMainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 60'000));
    ASSERT_EQ(QApplication::activeWindow(), nullptr) << "a window manager is running";

    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&dialog] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 60'000));
        dialog.accept();
    });
    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));
}

}  // namespace
}  // namespace kest
