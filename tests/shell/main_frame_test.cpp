/*
 * Tests the main window as a user meets it: zooming, tools, shortcuts, bars, saving and opening,
 * leaving with unsaved changes, and choosing a region for a new map. Every test starts with a
 * running application, acts through commands, keys or clicks, and reads the result from the
 * window, the document or the map. File names and answers to questions are queued in `prompts`
 * before the command that asks for them.
 */
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "platform/services/recent_files.h"
#include "support/application/application_fixture.h"

namespace kest {
namespace {

class MainFrameTest : public test::ApplicationTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    // Sets the changed flag explicitly, because the exit test relies on the question about saving
    // that it brings.
    void AddWaypoint(const QString& name) {
        Doc().AddWaypoint(name, CGeoPoint::FromDegrees(-95.5, 37), kNoElevation);
        Doc().SetModifiedFlag();
    }
};

TEST_F(MainFrameTest, ZoomsThroughTheLevelsAndTheTitleFollows) {
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(Map().GetLevel(), level);
        EXPECT_TRUE(Frame().windowTitle().contains(QString("Level %1 of 5").arg(level)));
        // Each click on the map goes one level closer, so the next round finds the level one
        // higher. The last click comes at level 5, where there is nothing closer.
        Click(Map().GeoToClient(CGeoPoint::FromDegrees(-95.5, 37)));
    }
    MoveMouse({300, 300});
    EXPECT_EQ(StatusText(), "Maximum zoom (hold shift key to zoom out)");
    EXPECT_TRUE(StatusText(CKestStatusBar::kElevationPane).endsWith(" ft."));
    test::SaveScreenshot(Frame(), "main_frame");
}

TEST_F(MainFrameTest, ToolsAndMagnificationsShowTheirMarks) {
    Run(kIdCenteringTool);
    EXPECT_TRUE(IsChecked(kIdCenteringTool));
    EXPECT_FALSE(IsChecked(kIdZoomTool));
    // Choosing the active tool again must leave it on; the command selects and does not toggle.
    Run(kIdCenteringTool);
    EXPECT_TRUE(IsChecked(kIdCenteringTool));

    GoTo(-95.5, 37, 4);
    Run(kIdReduce33);
    EXPECT_EQ(Map().GetMagnification(), 0.3333333333);
    EXPECT_TRUE(IsChecked(kIdReduce33));
    EXPECT_FALSE(IsChecked(kIdNormal100));
}

TEST_F(MainFrameTest, KeysSwitchTheReliefAndTheBars) {
    GoTo(-95.5, 37, 5);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame(), 60'000));
    const auto press = [](Qt::Key key) {
        QTest::keyClick(&Map(), key, Qt::ControlModifier | Qt::ShiftModifier);
        Settle();
    };
    const QImage shaded = Map().grab().toImage();
    press(Qt::Key_R);
    EXPECT_FALSE(IsChecked(kIdShadedRelief));
    EXPECT_NE(Map().grab().toImage(), shaded);

    // Hides the three bars, after which the map fills the frame except for the menu bar.
    press(Qt::Key_T);
    press(Qt::Key_S);
    press(Qt::Key_O);
    EXPECT_EQ(Map().size(), kFrameSize - QSize(0, Frame().menuBar()->height()));
    EXPECT_EQ(Frame().minimumSize(), QSize(233, 96));

    // The frame may be this narrow only while the bar is hidden; bringing it back must widen the
    // frame to 560.
    Frame().resize(300, 300);
    press(Qt::Key_S);
    EXPECT_EQ(Frame().width(), 560);
}

TEST_F(MainFrameTest, NoTwoCommandsShareAKey) {
    QStringList keys;
    for (const QAction* action : Frame().actions()) {
        for (const QKeySequence& key : action->shortcuts()) keys << key.toString();
    }
    // Guards against an empty list, with which the check for duplicates would pass without testing
    // anything. `removeDuplicates` returns how many it removed.
    EXPECT_TRUE(keys.contains("Ctrl+Alt+G"));
    EXPECT_EQ(keys.removeDuplicates(), 0);
}

TEST_F(MainFrameTest, SavesADocumentAndOpensItWhereItWas) {
    const test::TempFolder folder;
    const Path file = folder / "Hike.kso";
    GoTo(-95.5, 37, 4);
    AddWaypoint("CAMP");
    prompts.ExpectFile(file);
    Run(kIdFileSaveAs);
    EXPECT_TRUE(Frame().windowTitle().contains("Hike.kso"));

    Run(kIdFileNew);
    EXPECT_FALSE(Doc().FindWaypoint("CAMP"));
    // Place, level, tool and overview setting are all changed, so that the checks after opening
    // can tell what the file brings back. The overview setting is the one that must stay as
    // changed.
    GoTo(-110, 45, 1);
    Run(kIdCompassTool);
    Run(kIdOverviewMaps);

    prompts.ExpectFile(file);
    Run(kIdFileOpen);
    // The dialog starts in the folder of the last save.
    EXPECT_EQ(prompts.FilePrompts().back().folder, folder / "");
    EXPECT_TRUE(Doc().FindWaypoint("CAMP"));
    EXPECT_EQ(Map().GetLevel(), 4);
    EXPECT_TRUE(IsChecked(kIdZoomTool));
    EXPECT_TRUE(IsChecked(kIdOverviewMaps));
    EXPECT_EQ(RecentFiles(), std::vector{file});
}

TEST_F(MainFrameTest, StaysOpenWhenTheUserCancelsSaving) {
    AddWaypoint("CAMP");
    prompts.Expect("Save changes", Answer::Cancel);
    Run(kIdAppExit);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(Doc().FindWaypoint("CAMP"));

    // Cancel kept the window and the changes, so the same question comes again; this time No lets
    // the program close without saving.
    prompts.Expect("Save changes", Answer::No);
    Run(kIdAppExit);
    EXPECT_FALSE(Frame().isVisible());
}

TEST_F(MainFrameTest, TheRegionChooserDecidesWhereANewMapStarts) {
    struct Case {
        QPoint click;
        const char* region;
        double longitude;
        double latitude;
    };
    // The first two clicks fall in the same region but give different centres, so the place
    // clicked counts as well as the region.
    for (const Case& c :
         {Case{{306, 161}, "US1", -95, 40}, Case{{597, 383}, "US1", -69, 26},
          Case{{72, 349}, "AK1", -156, 61}, Case{{200, 380}, "HI1", -157.5, 20.5}}) {
        prompts.ExpectDialog(test::Drive([&](test::DialogDriver& dialog) {
            // Escape, Return, closing the window and a click outside the regions must all leave
            // the chooser open, because a new map needs a region.
            QTest::keyClick(&dialog.Window(), Qt::Key_Escape);
            QTest::keyClick(&dialog.Window(), Qt::Key_Return);
            dialog.Window().close();
            QTest::mouseClick(&dialog.Window(), Qt::LeftButton, {}, {500, 420});
            EXPECT_TRUE(dialog.IsOpen());
            QTest::mouseClick(&dialog.Window(), Qt::LeftButton, {}, c.click);
        }));
        Doc().m_bChooseRegion = true;
        Doc().OnNewDocument();
        EXPECT_EQ(App().GetRegionCode(), c.region);
        EXPECT_EQ(Doc().GetMapPosition().center, CGeoPoint::FromDegrees(c.longitude, c.latitude));
        Settle();
    }
}

}  // namespace
}  // namespace kest
