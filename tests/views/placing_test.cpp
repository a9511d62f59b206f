/*
 * Plays mouse input with several map tools against the main view and checks what the document
 * holds afterwards. A test picks a tool on mapFrame, then clicks or drags in client pixels; the
 * new objects turn up in the lists under root, in the order they were placed. Questions and
 * dialogs are scripted, so the expected answer has to be set up before the click that raises it.
 * What a click does depends on what lies under it: empty map gets a new object, while an existing
 * one is dragged, shown or joined.
 */
#include <QTest>

#include "views/editing_fixture.h"

namespace kest::test {
namespace {

class Placing : public EditingTest {
protected:
    void Drag(PixelPoint from, PixelPoint to) {
        Press(from);
        MoveTo(to);
        Release(to);
    }
};

TEST_F(Placing, ASymbolThatItsStyleWouldHideAsksFirst) {
    mapFrame.tool = KestMapTool::kSymbol;
    // The default style now shows symbols on one level only, and not on the level of this map,
    // which is what raises the question.
    styles.GetDefaultSymbolStyle()->m_wLevelMask = LevelBit(1);
    const QString question = "make the default symbol visible on this map level?";

    prompts.Expect(question, Answer::Cancel);
    Click(kCenter);
    prompts.Expect(question, Answer::No);
    ExpectButton(kIdCancel);
    Click(kCenter);
    EXPECT_TRUE(root.m_lstSymbols.empty());
    EXPECT_FALSE(doc.IsModified());

    // Yes changes the style itself, so the second click places its symbol without asking; one
    // expected prompt serves two clicks.
    prompts.Expect(question, Answer::Yes);
    Click(kCenter);
    Click({100, 100});
    ASSERT_EQ(root.m_lstSymbols.size(), 2u);
    EXPECT_TRUE(root.m_lstSymbols.back()->m_bOnScreen && doc.IsModified());
}

TEST_F(Placing, ATextLabelStartsAsTheElevationAndCanBeDragged) {
    mapFrame.tool = KestMapTool::kText;
    const int feet = view.GetElevation(view.ClientToGeo(kCenter));
    Click(kCenter);
    prefs.ElevationFormat = 1;
    Click({300, 100});
    CKestText& label = *root.m_lstTexts[0];
    EXPECT_EQ(label.m_strText, QString("%1 ft.").arg(feet));
    // The elevation read at the centre serves for this label too, so the test needs ground of
    // equal height, to the metre, at (300, 100).
    EXPECT_EQ(root.m_lstTexts[1]->m_strText, QString("%1 m").arg(RoundToInt(feet / kFeetPerMeter)));

    doc.SetModifiedFlag(false);
    // A move of 4 pixels is too short to count as a drag: the label stays and the document remains
    // unmodified. The press is 2 pixels off the label's position and still hits it.
    Drag(kCenter + PixelPoint(2, 0), kCenter + PixelPoint(6, 0));
    EXPECT_TRUE(IsAt(label.GetPosition(), kCenter));
    EXPECT_FALSE(doc.IsModified());
    Drag(kCenter, {400, 300});
    EXPECT_TRUE(IsAt(label.GetPosition(), {400, 300}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Placing, DirectionLinesChainOrRadiateUntilTheAnchorIsPickedUp) {
    mapFrame.tool = KestMapTool::kCompass;
    prefs.AzimuthRadialMode = 0;
    for (const PixelPoint point : {PixelPoint(100, 100), {200, 100}, {200, 200}, {300, 300}})
        Click(point);
    // The first click only sets the anchor, so four clicks make three lines. In chain mode the
    // anchor moves along, and the third line starts at the third click.
    ASSERT_EQ(root.m_lstAzimuths.size(), 3u);
    EXPECT_TRUE(IsAt(root.m_lstAzimuths[2]->m_arPoints[0], {200, 200}));

    prefs.AzimuthRadialMode = 1;
    prefs.ShowAzimuthProperties = 1;
    const PixelPoint anchor = view.GeoToClient(*view.GetToolState().m_ptAnchor);
    ExpectButton(kIdCancel);
    // The anchor is hit up to some distance between 24 and 25 pixels. At 25 the click adds a
    // fourth line; at 24 it picks the anchor up and adds nothing.
    Click(anchor + PixelPoint(25, 0));
    EXPECT_EQ(root.m_lstAzimuths.size(), 4u) << "a cancelled editor keeps the line";
    Click(anchor + PixelPoint(0, 24));
    EXPECT_FALSE(view.GetToolState().m_ptAnchor);
    EXPECT_EQ(root.m_lstAzimuths.size(), 4u);
}

TEST_F(Placing, WaypointsJoinTheActiveRouteAndStayInItWhenDragged) {
    mapFrame.tool = KestMapTool::kWaypoint;
    CKestGpsRoute& route = *doc.AddGpsRoute("R");
    frame.SetActiveGpsRoute(&route);
    for (const PixelPoint point : {PixelPoint(100, 200), {500, 200}, {300, 200}}) Click(point);
    // The third click falls on the leg from (100, 200) to (500, 200), so 003 is inserted between
    // 001 and 002 instead of being appended.
    EXPECT_EQ(Names(route), "001 003 002");

    const int feet = doc.FindWaypoint("003")->GetElevationFeet();
    Drag({300, 200}, {400, 300});
    EXPECT_TRUE(IsAt(route.GetWaypoints()[1]->GetPosition(), {400, 300}));
    EXPECT_GT(route.GetWaypoints()[1]->GetElevationFeet(), feet);
    // Cut rather than rounded, a dragged waypoint lost up to a centimetre each move.
    const int mapFeet = view.GetElevation(view.ClientToGeo({400, 300}));
    EXPECT_EQ(route.GetWaypoints()[1]->m_nElevation, CKestWaypoint::FeetToCentimetres(mapFeet));
    EXPECT_EQ(view.GetToolState().m_pHotWaypoint, root.m_lstWaypoints.back());

    frame.SetActiveGpsRoute(nullptr);
    // After the drag the first leg runs from (100, 200) to (400, 300), and its middle is (250,
    // 250). With no route active, a click there activates the route instead of adding a fourth
    // waypoint.
    Click({250, 250});
    EXPECT_EQ(frame.GetActiveGpsRoute(), &route) << "the moved leg can be hit";
    EXPECT_EQ(root.m_lstWaypoints.size(), 3u);
}

TEST_F(Placing, ANoteIsShownByAClickAndMovedByADragThatScrollsAtTheEdge) {
    mapFrame.tool = KestMapTool::kNotes;
    Click(kCenter);
    Click(kCenter);
    ASSERT_EQ(root.m_lstNotes.size(), 1u);

    // Read before the drag, since the move to x = 595 scrolls the map until the place that was
    // under the mouse lies at the centre.
    const CGeoPoint edge = view.ClientToGeo({595, 200});
    Press(kCenter);
    MoveTo({595, 200});
    EXPECT_TRUE(IsAt(edge, kCenter));
    MoveTo({350, 250});
    Release({350, 250});
    EXPECT_TRUE(IsAt(root.m_lstNotes[0]->GetPosition(), {350, 250}));
    EXPECT_EQ(neighbours.calls, (QStringList{"show note", "note moved"}));
}

// A menu that the keyboard opens while the button is held takes the release, and the view never
// gets it: the label went on following the mouse, and the map travelling, until the next click.
TEST_F(Placing, AReleaseTakenByAnotherWindowEndsTheDragOrTheTravelAtTheNextMove) {
    mapFrame.tool = KestMapTool::kText;
    Click(kCenter);
    CKestText& label = *root.m_lstTexts[0];
    Press(kCenter);
    MoveTo({400, 300});
    SendMouse(upper, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
    // This move arrives with the button already up. It has to end the drag without moving the
    // label, which therefore stays at (400, 300) and not at (450, 320).
    MoveTo({450, 320});
    EXPECT_FALSE(view.HasCapture());
    EXPECT_TRUE(IsAt(label.GetPosition(), {400, 300}));

    mapFrame.tool = KestMapTool::kZoom;
    view.OnToolChanged();
    const CGeoPoint start = view.ClientToGeo({300, 200});
    MoveTo({590, 200});
    Press({590, 200});
    // Travel is driven by time and not by mouse moves, so the test waits until the map has shifted
    // by more than 10 pixels before it takes the release away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.GeoToClient(start).x() < 290; }, 60'000));
    SendMouse(upper, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
    MoveTo({590, 200});
    EXPECT_FALSE(view.HasCapture());
    EXPECT_EQ(Status(), "Hold left mouse button down to travel");
}

}  // namespace
}  // namespace kest::test
