// The pictures that the program opens with, on a screen smaller than they are.

#include <map>

#include <QGuiApplication>
#include <QScreen>

#include "platform/base/process.h"
#include "platform/base/program_names.h"
#include "platform/base/scope_guard.h"
#include "support/application/application_fixture.h"
#include "support/build_tree.h"
#include "support/temp_folder.h"
#include "system/desktop.h"

namespace kest {
namespace {

using namespace test::desktop;

/// The sizes the pictures are drawn at when the screen has room for them.
constexpr QSize kStartScreen(640, 480);
constexpr QSize kStateMap(608, 428);

/// Where and how large `window` is, in pixels of the display.
QRect WindowRect(const QString& window) {
    std::map<QString, int> values;
    for (const QString& line :
         Xdotool({"getwindowgeometry", "--shell", window.toStdString()}).split('\n')) {
        const QStringList pair = line.split('=');
        if (pair.size() == 2) values[pair[0]] = pair[1].toInt();
    }
    return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

/// Where `point` of a picture of `size` lies on the display, with the picture drawn over all of
/// `window`.
QPoint OnPicture(const QRect& window, QSize size, QPoint point) {
    return window.topLeft() + QPoint(point.x() * window.width() / size.width(),
                                     point.y() * window.height() / size.height());
}

QString AwaitWindow(const std::string& title) {
    QString window;
    Eventually([&] { return !(window = FindWindow(title)).isEmpty(); });
    return window;
}

using SmallScreenTest = test::ApplicationTest;

// At 300 % this display is 640 by 400 of the program's pixels. The start screen and the state
// map were drawn at their own size all the same, so that their lower part, and on a smaller
// screen the Go button too, lay beyond its edge.
TEST_F(SmallScreenTest, TheStartPicturesShrinkToTheScreenAndTakeClicksWhereTheyAreDrawn) {
    std::filesystem::remove(UserConfigFolder() / "PREFS400.ksp");  // so the start screen shows
    const QRect display = QGuiApplication::primaryScreen()->geometry();
    const test::ScopedEnvironment scale("QT_SCALE_FACTOR", "3");
    ChildProcess program;
    ASSERT_TRUE(program.Start(test::DeliverablesDir() / kMainProgram));
    const ScopeGuard stop([&] { program.Kill(); });

    const QString welcome = AwaitWindow("^Welcome to KEST!$");
    ASSERT_FALSE(welcome.isEmpty());
    const QRect start = WindowRect(welcome);
    EXPECT_TRUE(display.contains(start)) << start.width() << " x " << start.height();
    ClickAt(OnPicture(start, kStartScreen, {560, 60}));  // Go, for a new map

    const QString chooser = AwaitWindow("^Choose a State$");
    ASSERT_FALSE(chooser.isEmpty()) << "Go was not taken";
    const QRect states = WindowRect(chooser);
    EXPECT_TRUE(display.contains(states)) << states.width() << " x " << states.height();
    ClickAt(OnPicture(states, kStateMap, {274, 183}));  // Kansas
    EXPECT_FALSE(AwaitWindow("Map Level 1 of 5").isEmpty()) << "the click on Kansas was lost";
}

}  // namespace
}  // namespace kest
