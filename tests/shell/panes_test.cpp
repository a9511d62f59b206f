/*
 * Checks how the frame divides its room among map, overviews, side pane, 3D view and print sheet,
 * first as arithmetic on PaneLayout and then by dragging splitter bars in the running program.
 * Many of the expected sizes add up to the room less 5 pixels, the width of a splitter bar. The
 * last tests cover the split profile window and a docked dialog bar, without starting the whole
 * program.
 */
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "support/application/application_fixture.h"
#include "views/frame/kest_dialog_bar.h"
#include "views/frame/profile_splitter_wnd.h"
#include "views/overview_view.h"

namespace kest {
namespace {

// Handle 1 is the bar between the first and second pane. Only the component of `by` across the bar
// matters: positive values move it right or down.
void DragBar(QSplitter& splitter, QPoint by) {
    QSplitterHandle* bar = splitter.handle(1);
    const QPoint from = bar->rect().center();
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, from + by);
    QApplication::processEvents();
}

class PanesTest : public test::ApplicationTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    static CFramePanes& Panes() { return Frame().Panes(); }
    // Starts at the parent, so passing a splitter gives the one around it, which is how tests
    // climb from an inner splitter to an outer one. The widget must have a splitter somewhere
    // above it, as the recursion has no other end.
    static QSplitter& SplitterAround(QWidget& widget) {
        QWidget* parent = widget.parentWidget();
        return qobject_cast<QSplitter*>(parent) ? *static_cast<QSplitter*>(parent)
                                                : SplitterAround(*parent);
    }
};

TEST(PaneLayoutTest, KeepsEachPaneUsable) {
    const PaneLayout with3D{.overviewShown = false, .view3DShown = true};
    // With ample room the 3D view gets half: (1405 - 5) / 2 = 700. At 905 half would be 450, but
    // the view holds on to 504. At 515 it comes down to 500, which leaves 10 pixels beside it.
    EXPECT_EQ(with3D.Divide({1405, 600}).view3DWidth, 700);
    EXPECT_EQ(with3D.Divide({905, 600}).view3DWidth, 504);
    EXPECT_EQ(with3D.Divide({515, 600}).view3DWidth, 500);
    EXPECT_EQ(with3D.GetMinFrameSize({}), QSize(559, 550));

    const PaneLayout withSidePane{.sidePaneShown = true, .treeWidth = 500};
    // The tree wants 500 but yields to the pane beside it, which gets 700 - 5 - 365 = 330. At 300
    // the tree stops shrinking at 75.
    EXPECT_EQ(withSidePane.Divide({700, 600}).treeWidth, 365);
    EXPECT_EQ(withSidePane.Divide({300, 600}).treeWidth, 75);
}

// At 200 % on a 1366 x 768 screen the side pane kept its 265 pixels of a window 384 high, and the
// map was a strip of 50 above it.
TEST(PaneLayoutTest, OnAShortWindowTheSidePaneGivesWayToTheMap) {
    struct Row {
        bool overviews;
        int roomHeight;
        int sidePane;
        int map;
    };
    // The two heights and the bar fill the room: 265 + 369 + 5 = 639. One pixel less comes off the
    // side pane, not the map. At 150 the expected heights and the bar need 155, so the panes hold
    // their least heights rather than fit.
    const Row rows[] = {
        {true, 680, 265, 410},  // 768 pixels at 100 %: as it always was
        {true, 639, 265, 369},  // the overviews' least height and the side pane, just
        {true, 638, 264, 369},
        {true, 320, 100, 215},  // 768 at 200 %: the side pane keeps what it needs to be used
        {true, 150, 100, 50},
        {false, 680, 265, 410},
        {false, 320, 158, 157},  // without the overviews the map keeps half
    };
    for (const Row& row : rows) {
        const PaneLayout layout{.overviewShown = row.overviews, .sidePaneShown = true};
        const PaneLayout::Sizes sizes = layout.Divide({683, row.roomHeight});
        EXPECT_EQ(sizes.sidePaneHeight, row.sidePane) << row.overviews << ' ' << row.roomHeight;
        EXPECT_EQ(sizes.upperHeight, row.map) << row.overviews << ' ' << row.roomHeight;
        // The wished height stays as it was, so that a taller window can give the pane its full
        // size again.
        EXPECT_EQ(layout.sidePaneHeight, 265);
    }
}

TEST_F(PanesTest, TheSidePaneFollowsItsBarsAndClosesWhenDraggedShut) {
    EXPECT_EQ(Panes().GetOverviewView()->size(), QSize(140, 182));
    // The overviews' 140 pixels and the bar's 5.
    EXPECT_EQ(Map().width(), kFrameSize.width() - 145);

    Run(kIdContentViewer);
    QSplitter& side = SplitterAround(*Panes().SetSidePaneView(SidePaneViewType::kEmpty));
    QSplitter& root = SplitterAround(side);
    EXPECT_EQ(side.height(), 265);
    EXPECT_EQ(side.sizes()[0], 175);

    // Would leave the tree 175 - 150 = 25 pixels wide, but it stops at 75.
    DragBar(side, {-150, 0});
    EXPECT_EQ(side.sizes()[0], 75);
    DragBar(side, {900, 0});
    EXPECT_GE(side.sizes()[1], 325);

    // Asks for more height than there is, which must not make the window itself grow.
    DragBar(root, {0, -500});
    EXPECT_EQ(Frame().size(), kFrameSize);
    // Down to 101 pixels the side pane stays open; the next drag takes one pixel more and closes
    // it, which also unchecks its command.
    DragBar(root, {0, side.height() - 101});
    EXPECT_EQ(side.height(), 101);
    DragBar(root, {0, 1});
    EXPECT_FALSE(IsChecked(kIdContentViewer));
    Run(kIdContentViewer);
    // It reopens with the last height it had while open.
    EXPECT_EQ(side.height(), 101);
}

TEST_F(PanesTest, The3DViewKeepsItsWidthAndShutsOutTheOverviews) {
    Run(kIdOverviewMaps);
    Panes().Show3DPane(true);
    // Run again with the 3D view open, the command must not bring the overviews up beside it.
    Run(kIdOverviewMaps);
    EXPECT_FALSE(Panes().IsOverviewShown());

    // The map sits in an inner splitter; the 3D view's width is set by the one around that.
    QSplitter& splitter = SplitterAround(SplitterAround(Map()));
    DragBar(splitter, {196, 0});
    // 504 + 196 = 700, and 700 + 5 + 295 make up the width of 1000. The drag back would give 400,
    // but the view stops at 504.
    EXPECT_EQ(splitter.sizes(), QList({700, 295}));
    DragBar(splitter, {-300, 0});
    EXPECT_EQ(splitter.sizes()[0], 504);
}

// With the side pane and the 3D view or the print sheet, the panes' minimums add up to more than
// the test's 800-pixel screen holds, as they do at 200 % on a 1600 x 1000 one. The window grew past
// the screen's bottom edge, taking the status bar and the side pane's lower part with it.
TEST_F(PanesTest, TheWindowAndItsMinimumFitTheScreen) {
    const QSize screen = Frame().screen()->availableGeometry().size();
    Frame().resize(screen);
    Run(kIdContentViewer);
    const auto expectFit = [&](const char* panes) {
        EXPECT_EQ(Frame().size(), screen) << panes;
        EXPECT_LE(Frame().minimumHeight(), screen.height()) << panes;
    };
    Panes().Show3DPane(true);
    expectFit("3D view");
    // Closed again, so that the print sheet is measured without the 3D view.
    Panes().Show3DPane(false);
    Run(kIdExportArea);
    ASSERT_TRUE(Panes().GetPrintSheet());
    expectFit("print sheet");
}

TEST_F(PanesTest, ThePrintSheetGivesWayToTheMagnifierAndComesBack) {
    Run(kIdExportArea);
    EXPECT_FALSE(Panes().GetSecondOverviewView()->isVisible());

    Run(kIdNextPane);
    EXPECT_TRUE(Panes().GetPrintSheet()->isAncestorOf(Frame().focusWidget()));
    Run(kIdPreviousPane);
    EXPECT_EQ(Frame().focusWidget(), &Map());

    // Either command takes the print sheet away when run once and brings it back when run again.
    for (const int command : {kIdMagnifier, kIdOverviewMaps}) {
        Run(command);
        EXPECT_FALSE(Panes().GetPrintSheet());
        Run(command);
        ASSERT_TRUE(Panes().GetPrintSheet());
        EXPECT_TRUE(Panes().GetPrintSheet()->isVisible());
    }
}

TEST(ProfileSplitterTest, TheSecondProfileKeepsItsShare) {
    CProfileSplitterWnd splitter(new QWidget, [] { return new QWidget; });
    splitter.resize(800, 200);
    splitter.show();
    splitter.ToggleSecondProfile();
    // 395 + 5 + 400 = 800: the bar's width comes off the first profile.
    EXPECT_EQ(splitter.sizes(), QList({395, 400}));

    // Would leave the second profile 20 pixels, but it keeps 100. Hiding and showing it has to
    // restore that 100, not an even split.
    DragBar(splitter, {380, 0});
    splitter.ToggleSecondProfile();
    EXPECT_FALSE(splitter.GetSecondProfile());
    splitter.ToggleSecondProfile();
    EXPECT_EQ(splitter.sizes(), QList({695, 100}));

    // The tried ranges end at the last point: with 10 points the range is 3 to 10.
    for (const auto& [points, first] : {std::pair{2, 1}, {10, 3}, {100, 60}})
        EXPECT_EQ(CProfileSplitterWnd::GetInitialRange(points), std::pair(first, points));
}

TEST(DialogBarTest, ShowsItsFieldsOnceDocked) {
    QString place = "Quillstead";
    CKestFrameWnd frame;
    auto* bar = new CKestDialogBar;
    // The content is set before Create, and the field is then looked up through the frame, so it
    // has to be there by the time the bar is docked.
    bar->SetContent(bar->TextEdit(1000, place));
    ASSERT_TRUE(bar->Create(frame));
    EXPECT_EQ(FindControl<QLineEdit>(frame, 1000)->text(), place);
}

}  // namespace
}  // namespace kest
