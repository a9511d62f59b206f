/*
 * Drives the route tool with simulated mouse and key events and checks the routes, view state and
 * modified flag that come of them. Positions are client pixels, while the points of a route are
 * geographic and are converted back for comparison. Questions and dialogs are queued before the
 * event that raises them.
 */
#include <QApplication>
#include <QTest>

#include "geo/distance.h"
#include "views/editing_fixture.h"

namespace kest::test {
namespace {

class RouteTool : public EditingTest {
protected:
    RouteTool() { mapFrame.tool = KestMapTool::kRoute; }

    /// Pixel by pixel.
    void MoveEast(PixelPoint from, int pixels) {
        // Starts one pixel east of `from`, so the tool sees a slow hand and decides for itself
        // which positions become points.
        for (int x = 1; x <= pixels; ++x) MoveTo(from + PixelPoint(x, 0));
    }
    // The route added last, which is the one being drawn. The list must not be empty.
    CKestRoute& Route() { return *root.m_lstRoutes.back(); }
};

TEST_F(RouteTool, DrawsFreehandAndStraightAndErases) {
    Press({100, 200});
    MoveTo({130, 230});
    Release({100, 200});
    EXPECT_EQ(Route().GetPointCount(), 1) << "nothing is drawn while the button is held";

    EXPECT_FALSE(doc.IsModified());
    // Points lie at least six pixels apart, so 62 pixels hold at most 11 with the first one;
    // asking for ten leaves room for rounding.
    MoveEast({100, 200}, 62);
    EXPECT_TRUE(doc.IsModified()) << "a route being drawn is a change already";
    const std::vector<CGeoPoint> points = Route().GetPoints();
    ASSERT_GE(points.size(), 10u);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_GE(GetPointDistance(view.GeoToClient(points[i - 1]), view.GeoToClient(points[i])),
                  6);
    EXPECT_EQ(PixelAt(view, {130, 200}), qRgb(255, 0, 0));

    QTest::keyPress(&view, Qt::Key_Shift);
    // Both moves under Shift belong to one straight leg: a single point is added in the end, at
    // the second position.
    MoveTo({250, 150}, Qt::ShiftModifier);
    MoveTo({300, 100}, Qt::ShiftModifier);
    EXPECT_TRUE(Status().startsWith("Dir: ")) << Status().toStdString();
    QTest::keyRelease(&view, Qt::Key_Shift);
    EXPECT_EQ(Route().GetPointCount(), std::ssize(points) + 1);
    EXPECT_TRUE(IsAt(Route().GetLastPoint(), {300, 100}));

    Press({300, 100}, Qt::RightButton);
    MoveTo({280, 100}, Qt::ControlModifier);
    EXPECT_EQ(Route().GetPointCount(), std::ssize(points) + 1) << "Ctrl holds the erasing";
    MoveTo({280, 100});
    // Going back to the last freehand point with the right button down erases the straight leg and
    // nothing before it.
    Release(view.GeoToClient(points.back()), Qt::RightButton);
    EXPECT_EQ(Route().GetPoints(), points);
    MoveEast(view.GeoToClient(points.back()), 30);
    EXPECT_GT(Route().GetPointCount(), std::ssize(points)) << "with the button up it draws again";

    // A click during drawing ends the route: the capture is released, the drawing pointer cleared
    // and the length measured.
    Click({160, 200});
    EXPECT_FALSE(view.HasCapture() || view.GetToolState().m_pDrawRoute);
    EXPECT_EQ(Route().m_pStyle->m_strName, "Red Medium");
    EXPECT_GT(Route().m_nLength, 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(RouteTool, ASinglePointIsDroppedSilently) {
    // The first click starts a route and the second ends it at the same place, leaving one point,
    // too few to keep.
    Click(kCenter);
    Click(kCenter);
    EXPECT_TRUE(root.m_lstRoutes.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(RouteTool, EscapeEndsTheRouteAndKeepsWhatWasDrawn) {
    Click({100, 200});
    MoveEast({100, 200}, 30);
    const int drawn = Route().GetPointCount();
    ASSERT_GE(drawn, 2);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.HasCapture() || view.GetToolState().m_pDrawRoute);
    MoveEast({130, 200}, 30);
    EXPECT_EQ(Route().GetPointCount(), drawn) << "the mouse no longer draws";
    EXPECT_GT(Route().m_nLength, 0);

    Click({100, 300});
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(root.m_lstRoutes.size(), 1u) << "a route of one point is dropped";
}

TEST_F(RouteTool, ContinuesFromTheFirstPointJoinsAndOpensTheEditor) {
    prefs.ShowRouteProperties = 1;
    AddRoute({{100, 100}, {100, 50}}, "Spur");
    AddRoute({{200, 200}, {400, 200}});
    // Two pixels from the route's first point is near enough to continue it. Drawing goes on from
    // that end, so the route is turned round and (400, 200) becomes its first point.
    Click({202, 200});
    MoveTo({150, 150});
    MoveTo({105, 105});

    prompts.Expect("join this route to the route named 'Spur'", Answer::Yes);
    prompts.ExpectDialog(Drive([](DialogDriver& editor) {
        editor.Type(1027, "Loop");
        editor.Ok();
    }));
    // Ends near the first point of "Spur", which raises the question. The joined route runs from
    // (400, 200) over (200, 200) and (100, 100) to (100, 50).
    Click({105, 105});
    ASSERT_EQ(root.m_lstRoutes.size(), 1u);
    EXPECT_EQ(Route().m_strName, "Loop");
    EXPECT_TRUE(IsAt(Route().GetFirstPoint(), {400, 200}));
    EXPECT_TRUE(IsAt(Route().GetLastPoint(), {100, 50}));
}

TEST_F(RouteTool, TheMapScrollsAtTheEdgeAndTheDrawingGoesOn) {
    Click({500, 200});
    MoveTo({580, 200});
    MoveTo({595, 200});
    // The point keeps its place on the map, so after the scroll it lies at the centre and no
    // longer where the pointer was.
    EXPECT_TRUE(IsAt(Route().GetLastPoint(), kCenter));
    MoveTo({350, 200});
    EXPECT_EQ(Route().GetPointCount(), 3);
}

TEST_F(RouteTool, AnInterruptedRouteIsKeptAndMeasuredAndADeletedOneIsLetGo) {
    Click({100, 200});
    MoveTo({200, 200});
    // Losing the window ends the drawing as a click would: the later move adds nothing, and the
    // length is measured.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&view, &deactivate);
    MoveTo({300, 300});
    EXPECT_EQ(Route().GetPointCount(), 2);
    EXPECT_GT(Route().m_nLength, 0);

    Click({100, 100});
    MoveTo({200, 100});
    // Deletes the route while the tool still draws it. The next move has to notice this and give
    // up the capture.
    root.m_lstRoutes.DeleteAll();
    MoveTo({300, 100});
    EXPECT_FALSE(view.HasCapture());
}

TEST_F(RouteTool, TheEditorSplitsLabelsHandsOnAndDeletes) {
    AddRoute({{100, 200}, {150, 200}, {200, 200}, {250, 200}, {300, 200}, {350, 200}}, "Ridge");
    prompts.ExpectDialog(Drive([](DialogDriver& editor) {
        EXPECT_FALSE(editor.IsEnabled(1216)) << "too near an end to split";
        editor.Cancel();
    }));
    RightClick({130, 200});
    EXPECT_FALSE(doc.IsModified());

    // Splitting comes last because it changes the route list; the two buttons before it only hand
    // the route on.
    for (const int button : {1213, 1217, 1216}) {
        ExpectButton(button);
        RightClick({205, 200});
    }
    EXPECT_EQ(neighbours.calls, (QStringList{"profile", "fly"}));
    EXPECT_EQ(root.m_lstRoutes.size(), 2u);

    ExpectButton(1214);
    RightClick({190, 200});
    EXPECT_TRUE(root.m_lstTexts.front()->m_strText.startsWith("Ridge, 0."));

    root.m_lstTexts.DeleteAll();
    ExpectButton(4);
    prompts.Expect("Permanently delete this route?");
    // A key event carries no position, so this move decides which route Return opens.
    MoveTo({130, 200});
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(root.m_lstRoutes.size(), 1u);
    EXPECT_EQ(view.GetToolState().m_pFlyRoute, nullptr);
}

}  // namespace
}  // namespace kest::test
