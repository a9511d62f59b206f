#include <QApplication>
#include <QTest>

#include "support/application/application_fixture.h"

namespace kest {
namespace {

using StartFocusTest = test::ApplicationTest;

// Started with a document, and so without the start screen, the program showed its window on a
// display without a window manager, as here, and nobody gave it the keyboard: every shortcut did
// nothing until the user clicked the map.
TEST_F(StartFocusTest, TheMainWindowTakesTheKeyboardWhenItShows) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Doc().DoSave(data / "hike.kso"));
    Quit();
    ASSERT_EQ(QApplication::activeWindow(), nullptr) << "a window manager is running";

    CKestApp app(launcherFolder.Root());
    app.SetShowSplash(false);
    ASSERT_TRUE(app.InitInstance(data / "hike.kso"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame(), 60'000));
    EXPECT_EQ(QApplication::focusWidget(), &Map());
}

}  // namespace
}  // namespace kest
