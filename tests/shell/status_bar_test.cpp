/*
 * Checks the status bar of a started application: its coordinate, elevation and message panes, the
 * progress band and the notice tip. Most tests change the cursor position, a preference or a
 * message and read the pane's text back at once. Others send mouse, menu and leave events straight
 * to a widget, so that the reaction is complete when the call returns. Menus and dialogs are
 * queued before the event that opens them.
 */
#include <QContextMenuEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include "support/application/application_fixture.h"
#include "support/settable_clock.h"
#include "support/ui/paint_spy.h"
#include "views/frame/message_pane.h"
#include "views/frame/notice_tip.h"

namespace kest {
namespace {

using enum CKestStatusBar::Pane;

class StatusBarTest : public test::ApplicationTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    static CKestStatusBar& Bar() { return Frame().GetStatusBar(); }
    // The centre is given in the coordinates of the pane's parent, which is what events sent to
    // the bar expect.
    static QPoint CenterOf(CKestStatusBar::Pane pane) {
        return FindControl(Bar(), pane)->geometry().center();
    }
    // Takes a temporary, so an event can be written inside the call; it is handled before the call
    // returns and need not live longer.
    static void Send(QWidget& widget, QEvent&& event) {
        QCoreApplication::sendEvent(&widget, &event);
    }

    void PickFromMenu(const QString& item) {
        prompts.ExpectMenu(test::PickMenuItem(item));
        Send(Bar(), QContextMenuEvent(QContextMenuEvent::Mouse, {5, 5}, {5, 5}));
    }
};

TEST_F(StatusBarTest, AChangeOfFormatOrDatumShowsAtOnce) {
    // The longitude -117 is the central meridian of UTM zone 11, where the easting is 500000 by
    // definition. The expected text below therefore needs no tolerance.
    Frame().SetCursorPosition(CGeoPoint::FromDegrees(-117, 36), true);
    EXPECT_EQ(StatusText(kFirstCoordinatePane), "36°00.000' N");
    EXPECT_EQ(StatusText(kSecondCoordinatePane), "117°00.000' W");

    PickFromMenu("UTM");
    EXPECT_EQ(StatusText(kFirstCoordinatePane), "11S 500000mE");
    EXPECT_EQ(StatusText(kSecondCoordinatePane), "3983948mN");
    PickFromMenu("NAD27 Datum");
    // Another datum moves the northing of the same place, so the old number must be gone without a
    // move of the mouse.
    EXPECT_NE(StatusText(kSecondCoordinatePane), "3983948mN");

    // A second frame takes over the chosen format but has had no cursor position, so it shows the
    // first zone with an easting of 0.
    const CKestFrameWnd fresh;
    EXPECT_EQ(fresh.GetStatusBar().GetPaneText(kFirstCoordinatePane), "10S 0mE");
}

TEST_F(StatusBarTest, BeforeTheMouseIsOverTheMapThePanesReadTheOriginAndTheFirstZone) {
    EXPECT_EQ(StatusText(kFirstCoordinatePane), "0°00.000' N");
    EXPECT_EQ(StatusText(kSecondCoordinatePane), "0°00.000' E");
    EXPECT_EQ(StatusText(kElevationPane), "NA");
    PickFromMenu("UTM");
    EXPECT_EQ(StatusText(kFirstCoordinatePane), "10S 0mE");
    EXPECT_EQ(StatusText(kSecondCoordinatePane), "0mN");
    EXPECT_EQ(StatusText(kElevationPane), "NA");

    GoTo(-95.5, 37, 5);
    MoveMouse({200, 200});
    // The map is centred on -95.5, which lies in zone 15, from -96 to -90.
    EXPECT_TRUE(StatusText(kFirstCoordinatePane).startsWith("15S "));
    EXPECT_NE(StatusText(kElevationPane), "NA");
}

TEST_F(StatusBarTest, ShowsTheElevationWhereThereIsOne) {
    GoTo(-95.5, 37, 5);
    // The same client point is used for asking the map and for moving the mouse, so both must read
    // one elevation.
    const CGeoPoint point = Map().ClientToGeo({200, 200});
    const int feet = Map().GetElevation(point);
    MoveMouse({200, 200});
    EXPECT_EQ(StatusText(kElevationPane), QString("%1 ft.").arg(feet));

    Prefs().ElevationFormat = 1;
    Frame().RefreshCoordinateDisplays();
    // The metres are computed from the whole feet and then rounded, with the same factor the pane
    // must use.
    EXPECT_EQ(StatusText(kElevationPane), QString("%1 m").arg(std::lround(feet * 0.3048006)));
    Frame().SetCursorPosition(CGeoPoint::FromDegrees(-70, 30), true);
    EXPECT_EQ(StatusText(kElevationPane), "NA");
}

TEST_F(StatusBarTest, ProgressStartsWithOneStepAndRestoresTheMessage) {
    const auto& pane = *FindControl<CMessagePane>(Bar(), kMessagePane);
    SetStatusMessage("Before");
    {
        ScopedProgress progress("Working", 4);
        EXPECT_EQ(StatusText(), "Working");
        // Four steps make five parts, and the first is filled from the start: the band begins at a
        // fifth of the width.
        EXPECT_EQ(pane.GetBandWidth(), (pane.width() - 1) / 5);
        test::SaveScreenshot(Bar(), "progress");
        // Nine steps are more than remain, and the band stops at the full width.
        progress.Step(9);
        EXPECT_EQ(pane.GetBandWidth(), pane.width() - 1);
    }
    EXPECT_FALSE(Bar().IsProgressActive());
    EXPECT_EQ(pane.GetBandWidth(), 0);
    EXPECT_EQ(StatusText(), "Before");
}

TEST_F(StatusBarTest, ABurstOfStepsPaintsTheBandAtOnceOnlyAtItsPace) {
    // Time stands still until the test advances it, so the pace of painting does not depend on how
    // fast the machine is.
    test::SettableClock clock;
    auto& pane = *FindControl<CMessagePane>(Bar(), kMessagePane);
    // Paints still waiting from the start are done before counting begins.
    QApplication::processEvents();
    int paints = 0;
    const test::PaintSpy spy(pane, [&] { ++paints; });
    ScopedProgress progress("Working", 100);
    const int atStart = paints;
    EXPECT_GT(atStart, 0) << "the first step shows at once";
    for (int i = 0; i < 50; ++i) progress.Step();
    EXPECT_EQ(paints, atStart);
    // The width grows with each step even though nothing is painted. After 50 of 100 steps it is
    // about half, well above the third asked for.
    EXPECT_GT(pane.GetBandWidth(), (pane.width() - 1) / 3);
    clock.Advance(ProgressPace::kInterval);
    progress.Step();
    // Once the interval has passed, a single step paints exactly once and so shows all the steps
    // made in between.
    EXPECT_EQ(paints, atStart + 1);
}

TEST_F(StatusBarTest, HintsGoWithTheMouseButRouteSummariesStay) {
    // When the mouse leaves the map a plain hint is cleared, while a waypoint count and a route
    // summary stay. The route summary comes last because the check after the loop builds on it.
    for (const auto& [message, after] : {std::pair{"A hint", ""},
                                         {"3 waypoint(s) in all", "3 waypoint(s) in all"},
                                         {"R01: 4 legs", "R01: 4 legs"}}) {
        SetStatusMessage(message);
        Send(Map(), QEvent(QEvent::Leave));
        EXPECT_EQ(StatusText(), after);
    }
    SetStatusMessage("X");
    // The message "X" leaves the summary standing, whereas "Stored" below does replace it.
    EXPECT_EQ(StatusText(), "R01: 4 legs");

    SetStatusMessage("Stored");
    Frame().Commands().Action(kIdGrid)->showStatusText(&Frame());
    EXPECT_EQ(StatusText(), "Turn the map grid on or off, or change its settings");
    // An empty status tip ends the command's help text, and the message set before it comes back.
    Send(Frame(), QStatusTipEvent({}));
    EXPECT_EQ(StatusText(), "Stored");
}

TEST_F(StatusBarTest, ExplainsItsPanesAndOpensTheLocator) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame(), 60'000));
    const auto helpOver = [](CKestStatusBar::Pane pane) {
        Send(Bar(), QMouseEvent(QEvent::MouseMove, CenterOf(pane), CenterOf(pane), {}, {}, {}));
        return StatusText();
    };
    EXPECT_EQ(helpOver(kSecondCoordinatePane),
              "NAD83 / WGS84 longitude. Click left button to enter coordinate, right button to "
              "change display");
    EXPECT_EQ(helpOver(kElevationPane), "NGVD29 elevation above mean sea level");

    // Queued first because the click opens the locator as a dialog and waits for its answer.
    prompts.ExpectDialog(test::Drive([](test::DialogDriver& dialog) { dialog.Cancel(); }));
    QTest::mouseClick(&Bar(), Qt::LeftButton, {}, CenterOf(kFirstCoordinatePane));
}

TEST_F(StatusBarTest, AnUpdateNoticeShowsUntilItIsClicked) {
    const CNoticeTip& tip = Bar().GetNoticeTip();
    Bar().ShowUpdateError(QString(81, 'e'));
    // Of 81 characters 76 are kept, and three dots make 79.
    EXPECT_EQ(tip.GetText(), QString(76, 'e') + "...");

    Bar().ShowUpdateReady("4.6");
    // While the notice of a finished update waits for its click, a progress report must not
    // replace it.
    Bar().ShowDownloadProgress("4.6", 50);
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.GetText(), "KEST! 4.6 is ready for installation. Click here to install.");
    test::SaveScreenshot(*Bar().findChild<QFrame*>(), "notice");

    int clicks = 0;
    Bar().m_onNoticeClicked = [&] { ++clicks; };
    QTest::mouseClick(&Bar(), Qt::LeftButton, {}, CenterOf(kNoticePane));
    EXPECT_EQ(clicks, 1);

    // After the click the same report gets through: it hides the tip but still sets its text.
    Bar().ShowDownloadProgress("4.6", 50);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(tip.GetText(), "Download 50% complete");
}

// Centred above the notice pane, the tip stood out past the screen's edge when the pane lay near
// it, as at 200 % on a screen 1024 pixels wide: its title and text were cut at the left.
TEST_F(StatusBarTest, ANoticeNearTheScreensCornerStaysOnTheScreen) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QLabel anchor("x", nullptr, Qt::Tool);
    anchor.resize(20, 20);
    CNoticeTip tip(&anchor, [] {});
    tip.SetNotice("KEST! has no map server to ask.", "Automatic Update Error",
                  QStyle::SP_MessageBoxWarning);
    // The anchor is 20 pixels wide and bottomRight is the last pixel inside the room, so 19 is
    // taken off to place it exactly in the corner.
    for (const QPoint corner : {room.topLeft(), room.bottomRight() - QPoint(19, 19)}) {
        SCOPED_TRACE(corner.x());
        anchor.move(corner);
        anchor.show();
        // The anchor must really be on the screen before the tip is placed from its position.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&anchor, 60'000));
        tip.ShowAbove(anchor);
        EXPECT_TRUE(room.contains(tip.frameGeometry()))
            << tip.x() << ", " << tip.y() << " " << tip.width() << " x " << tip.height();
        tip.hide();
        anchor.hide();
    }
}

}  // namespace
}  // namespace kest
