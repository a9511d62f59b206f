/*
 * Drives the application in-process for a test: it starts it, runs commands, moves the map and
 * sends mouse input. Each action ends in Settle, so that a test can check the result at once.
 */
#include "support/application/application_fixture.h"

#include <QApplication>
#include <QTest>

namespace kest::test {

ApplicationTest::ApplicationTest() {
    // Without this file, every start would run the graphics probe.
    data.Write("KEST_OpenRenderprobe.ksp");
}

bool ApplicationTest::Start(const Path& document, const AdjustPrefs& adjust) {
    // An empty path becomes an empty list, not a list with one empty name.
    return StartWith(document.empty() ? std::vector<Path>() : std::vector{document}, adjust);
}

bool ApplicationTest::StartWith(const std::vector<Path>& files, const AdjustPrefs& adjust) {
    // The new application is built before the assignment destroys an old one, so a restart needs
    // Quit first.
    m_app = std::make_unique<CKestApp>(launcherFolder.Root());
    m_app->SetShowSplash(false);
    if (adjust) adjust(Prefs());
    if (!m_app->InitInstance(files)) return false;
    Frame().showNormal();
    Frame().resize(kFrameSize);
    Frame().activateWindow();
    Settle();
    return true;
}

QString ApplicationTest::StatusText(CKestStatusBar::Pane pane) {
    return Frame().GetStatusBar().GetPaneText(pane);
}

void ApplicationTest::Run(int command) {
    EXPECT_TRUE(Frame().Commands().Execute(command)) << "command " << command << " is disabled";
    Settle();
}

void ApplicationTest::GoTo(double longitude, double latitude, int level) {
    Map().GoTo(CGeoPoint::FromDegrees(longitude, latitude), level);
    Settle();
}

void ApplicationTest::MoveMouse(PixelPoint point, Qt::KeyboardModifiers modifiers) {
    QMouseEvent move(QEvent::MouseMove, point, Map().mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     modifiers);
    QApplication::sendEvent(&Map(), &move);
    Settle();
}

void ApplicationTest::Click(PixelPoint point, Qt::MouseButton button,
                            Qt::KeyboardModifiers modifiers) {
    MoveMouse(point, modifiers);
    QTest::mouseClick(&Map(), button, modifiers, point);
    Settle();
}

void ApplicationTest::Settle() {
    // The first pass runs queued work that may change the map, and the second what the redraw
    // queued. processEvents leaves deferred deletions alone when no event loop runs, so they are
    // sent explicitly.
    QApplication::processEvents();
    if (Frame().isVisible()) Map().RedrawNow();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QAction& ApplicationTest::UpdatedAction(int command) {
    // Refreshes the actions first, as their state may date from before the last change.
    Frame().Commands().Update();
    return *Frame().Commands().Action(command);
}

}  // namespace kest::test
