/*
 * Drives a CommandTable through a real main window: shortcuts, check marks, exceptions and the
 * list of recent files. Handlers are attached to a command by its id and then reached by key, by
 * menu or through the QAction. The fixture waits for the window to be active first, because Qt
 * delivers window shortcuts only there.
 */
#include <gmock/gmock.h>

#include <QAbstractEventDispatcher>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include "platform/services/recent_files.h"
#include "platform/ui/command_table.h"
#include "platform/ui/document_commands.h"
#include "support/temp_folder.h"
#include "support/ui/dialog_driver.h"

namespace kest {
namespace {

// kHidden gets handlers but no menu entry; kUnbuilt gets a menu entry but no handler.
enum Id { kGrid = 100, kHidden, kUnbuilt };

struct Commands : testing::Test {
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));
    }
    // Sends the dispatcher's idle signal by hand, so that the update handlers are asked now and
    // the test need not wait for the event loop.
    static void BecomeIdle() { emit QAbstractEventDispatcher::instance()->aboutToBlock(); }

    QMainWindow window;
    // Declared after the window it refers to, so it is destroyed before it.
    CommandTable commands{window};
};

TEST_F(Commands, KeysAndMarksFollowTheUpdateHandlers) {
    bool available = false;
    bool grid = false;
    commands.AppendMenu(*window.menuBar(), "&View", {kGrid, kSeparator, kUnbuilt});
    commands[kGrid]
        .Text("&Grid\tCtrl+G")
        .Run([&] { grid = !grid; })
        .EnabledIf([&] { return available; })
        .CheckedIf([&] { return grid; });

    // The action has not heard yet that it is disabled.
    QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
    // The key still reached an enabled action, so EnabledIf has to be asked again before the
    // command runs.
    EXPECT_FALSE(grid || commands.Action(kGrid)->isChecked());

    available = true;
    BecomeIdle();
    QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(grid && commands.Action(kGrid)->isChecked());
    EXPECT_EQ(commands.Action(kGrid)->text(), "&Grid");
    EXPECT_FALSE(commands.Execute(kUnbuilt));
}

TEST_F(Commands, ACommandNeedsNoMenuAndItsMarkIsNotToggledBehindItsBack) {
    int runs = 0;
    commands[kHidden].Key({"Ctrl+Alt+N"}).Run([&] { ++runs; }).SelectedIf([&] { return runs > 0; });
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    // A checkable action flips its own mark at each trigger, and two flips would leave it off. The
    // mark stays on because it is taken from SelectedIf.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(commands.Action(kHidden)->isChecked());
}

TEST_F(Commands, AnExceptionEndsOnlyItsCommand) {
    test::ScriptedPrompts prompts;
    commands[kHidden].Run([] { throw std::runtime_error("no room"); });
    // The exception's text is shown as a prompt and goes no further; Qt does not support
    // exceptions that leave a slot.
    prompts.Expect("no room");
    commands.Action(kHidden)->trigger();
}

TEST_F(Commands, TheFileMenuListsRecentFilesAndDropsThoseThatAreGone) {
    const test::TempSettings settings;
    const test::TempFolder folder;
    test::ScriptedPrompts prompts;
    Path opened;
    QMenu* menu = commands.AppendMenu(*window.menuBar(), "&File");
    AppendRecentFiles(commands, *menu, [&](const Path& path) { opened = path; });
    EXPECT_FALSE(commands.Execute(kIdFirstRecentFile));

    AddRecentFile(folder.Write("trip.kso"));
    AddRecentFile(folder / "gone.kso");
    prompts.Expect("gone.kso");
    // The newest file is listed first, so the missing one is entry 1. Picking it shows the prompt
    // and drops it, and trip.kso moves up from 2 to 1.
    test::PickMenuItem("1 gone.kso")(*menu);
    test::PickMenuItem("1 trip.kso")(*menu);
    EXPECT_EQ(opened, folder / "trip.kso");
    EXPECT_FALSE(commands.Action(kIdFirstRecentFile + 1)->isVisible());
}

}  // namespace
}  // namespace kest
