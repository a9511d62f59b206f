/*
 * Checks the map view as a whole: moving between places and levels, magnifying, resizing, starting
 * up, meeting missing or new maps, and drawing to an image for output. A move normally leaves its
 * drawing pending, so the tests call Settle before they look at pixels. The prompts and reports
 * that the view sends to its frame are collected in mapFrame.calls, which grows throughout a test,
 * so counts taken from it are running totals.
 */
#include <QPainter>

#include "support/views/map_view_fixture.h"

namespace kest::test {
namespace {

using KestView = MapViewTest;

TEST_F(KestView, StartsOnceAndShowsEveryLevel) {
    EXPECT_EQ(view.GeoToClient(Place()), kCenter - PixelPoint(1, 1));
    for (const int level : {5, 1, 2, 3, 4}) {
        view.GoTo(Place(), level);
        Settle();
        EXPECT_TRUE(IsNear(PixelAt(view, kCenter), ColorOfLevel(level))) << level;
    }
    EXPECT_EQ(mapFrame.calls, QStringList{"start-up"});
}

TEST_F(KestView, GoToClampsThePointAndTheLevel) {
    CGeoPoint atlantic = CGeoPoint::FromDegrees(-40, 30);
    // GoTo writes the clamped position back into its argument, which is why a named variable is
    // passed. Longitude -40 is pulled back to -66, the edge that the next checks look for.
    view.GoTo(atlantic, 1);
    Settle();
    EXPECT_EQ(atlantic, CGeoPoint::FromDegrees(-66, 30));
    EXPECT_EQ(prefs.LastPointLon, -66);
    // The region's edge is held 100 pixels inside the right border, so x 550 lies beyond it and
    // shows grey.
    EXPECT_NEAR(view.GeoToClient(atlantic).x(), kViewSize.width() - 100, 1);
    EXPECT_EQ(PixelAt(view, {550, 200}), qRgb(128, 128, 128));
    view.GoTo(Place(), 9);
    EXPECT_EQ(view.GetLevel(), 5);
}

TEST_F(KestView, TheMagnificationSurvivesMovesButNotANewLevelOrAReload) {
    const int normal = view.GetCanvas().GetUnitsPerPixelY();
    // The call returns the magnification it replaces, not the new one. At 2 a pixel covers half as
    // many units as before.
    EXPECT_EQ(view.SetMagnification(2), 1);
    EXPECT_NEAR(view.GetCanvas().GetUnitsPerPixelY(), normal / 2.0, 1);
    view.GoTo(Place(20'000));
    EXPECT_EQ(view.GetMagnification(), 2);
    view.ReloadMap();
    EXPECT_EQ(view.GetMagnification(), 1);
    view.SetMagnification(0.5);
    view.GoTo(Place(), 4);
    EXPECT_EQ(view.GetMagnification(), 1);
}

TEST_F(KestView, AMarkedMoveLoadsAtOnceEvenWhenHidden) {
    view.hide();
    const CGeoPoint point = Place(20'000, 20'000);
    // A hidden window gets no paint events, so the load cannot wait for one; the checks follow
    // without Settle. Level 0 leaves the view on level 5, and a copy is passed because point is
    // const.
    view.GoTo(CGeoPoint(point), 0, true);
    EXPECT_NEAR(view.GetElevation(point), PaintedQuad().FeetAt(point), 2);
    EXPECT_EQ(mapFrame.cursorPosition, point);
    // Far to the left on the point's own row, where the only thing that can colour the pixel is
    // the line through the mark.
    const PixelPoint onCrosshair(5, view.GeoToClient(point).y());
    EXPECT_EQ(PixelAt(view, onCrosshair), qRgb(128, 0, 0));
    view.Invalidate();
    EXPECT_TRUE(IsNear(PixelAt(view, onCrosshair), ColorOfLevel(5)));
}

TEST_F(KestView, ResizingKeepsTheMapInPlaceAndFillsTheNewPart) {
    const CGeoPoint corner = view.ClientToGeo({});
    view.resize(1301, 777);
    Settle();
    // Client point 0, 0 keeps its ground position, so the window grows to the right and downwards.
    // Pixel 1300, 776 is the last one of the new size.
    EXPECT_EQ(view.ClientToGeo({}), corner);
    EXPECT_TRUE(IsNear(PixelAt(view, {1300, 776}), ColorOfLevel(5)));
}

TEST_F(KestView, AStartOutsideTheRegionFallsBackOnTheObjectsAndThenOnTheWholeRegion) {
    const auto openAt = [this](CGeoPoint start) {
        view.SetStartPosition(4, start);
        doc.InitialUpdateViews();
        Settle();
    };
    // The start lies outside the region and there are no objects yet, so the whole region is shown
    // on level 1 and the level 4 asked for is dropped.
    openAt(CGeoPoint::FromDegrees(10, 50));
    EXPECT_EQ(view.GetLevel(), 1);
    doc.AddWaypoint("CAMP", Place(3000), 0);
    openAt(CGeoPoint::FromDegrees(10, 50));
    // With a waypoint to fall back on, the requested level 4 is kept and the waypoint is centred.
    EXPECT_EQ(view.GetLevel(), 4);
    EXPECT_LE((view.GeoToClient(Place(3000)) - kCenter).manhattanLength(), 2);
    openAt(CGeoPoint::FromDegrees(-90, 40));
    EXPECT_EQ(mapFrame.calls, QStringList{"start-up"});
}

TEST_F(KestView, ALevelWithoutMapsIsExplainedOncePerVisit) {
    const auto promptsAfterGoingTo = [this](double longitude, int level) {
        view.GoTo(CGeoPoint::FromDegrees(longitude, 40), level);
        Settle();
        return mapFrame.calls.count("no map");
    };
    EXPECT_EQ(promptsAfterGoingTo(-90, 0), 1);
    // The level has not changed, so moving on to -80 brings no second prompt. Going to level 4
    // does, and its answer then silences level 3.
    EXPECT_EQ(promptsAfterGoingTo(-80, 0), 1);
    mapFrame.noMapAnswer = NoMapAnswer::kDontAskAgain;
    EXPECT_EQ(promptsAfterGoingTo(-80, 4), 2);
    EXPECT_EQ(promptsAfterGoingTo(-80, 3), 2);
}

TEST_F(KestView, NewMapsAreOfferedOnceAndOtherwiseTakeThePlaceOfTheNextJump) {
    const QRgb newColor = qRgb(200, 40, 40);
    PaintedQuad{.color = newColor}.Write(folder / "maps/LEVEL5.KSQ");
    app.catalogs.WriteMyMapsCatalog(true);
    // One prompt is queued for two moves: after No, the second move must not ask again.
    prompts.Expect("just downloaded", Answer::No);
    view.GoTo(Place(100));
    view.GoTo(Place(200));
    const CGeoRect before = view.GetCanvas().GetVisibleArea();

    // This jump is used up by loading the new maps: the area stays as it was, in the new colour.
    // The same jump made again goes through.
    view.GoTo(Place(), 4);
    Settle();
    EXPECT_EQ(view.GetCanvas().GetVisibleArea(), before);
    EXPECT_TRUE(IsNear(PixelAt(view, kCenter), newColor));
    view.GoTo(Place(), 4);
    EXPECT_EQ(view.GetLevel(), 4);
}

TEST_F(KestView, AnOutputHasTheMapAndItsObjectsButNothingOfTheScreen) {
    AddRoute({{100, 100}, {300, 100}}, "Ridge");
    ShowSheet({0, 0, 600, 400});
    prefs.GridOn = prefs.GridColor = prefs.GridSeconds = 1;
    prefs.GridLevels = 0;
    // Resting the mouse on the route makes the screen differ from the plain map, as do the sheet
    // and the grid set above.
    MoveTo({250, 100});
    const QImage screen = view.grab().toImage();

    QImage output(1300, 900, QImage::Format_RGB32);
    output.fill(Qt::black);
    QPainter painter(&output);
    // The view's 600 by 400 pixels are drawn twice as large, starting at 50, 50. The route's point
    // 200, 100 thus lands on 450, 250.
    ASSERT_TRUE(
        view.RenderMapImage(painter, 5, view.GetCanvas().GetVisibleArea(), {50, 50, 1250, 850}));
    EXPECT_EQ(output.pixel(450, 250), qRgb(255, 0, 0));
    int others = 0;
    for (int y = 0; y < output.height(); ++y) {
        for (int x = 0; x < output.width(); ++x)
            others += std::abs(y - 250) > 3 && !IsNear(output.pixel(x, y), ColorOfLevel(5));
    }
    // Leaving out the seven rows around the route, 893 rows of the image and 793 of the map
    // remain. The difference, 209,300 pixels, is the black border, so a single stray mark on the
    // map or outside it would change the sum.
    EXPECT_EQ(others, 1300 * 893 - 1200 * 793);
    EXPECT_TRUE(view.grab().toImage() == screen);
    EXPECT_FALSE(view.RenderMapImage(painter, 5, view.GetCanvas().GetVisibleArea(), {}));
}

// A print at a small scale takes its map from a coarser level; the labels placed on the level
// that the user looks at must not go missing from it.
TEST_F(KestView, AnOutputFromAnotherLevelKeepsTheObjectsThatThePresentLevelShows) {
    view.AddTextLabel({300, 200}, "Spring");
    const CKestText& label = *root.m_lstTexts.front();
    ASSERT_FALSE(label.IsShownOnLevel(4));

    QImage output(600, 400, QImage::Format_RGB32);
    QPainter painter(&output);
    const auto lettering = [&output] {
        int pixels = 0;
        for (int y = 0; y < output.height(); ++y) {
            for (int x = 0; x < output.width(); ++x)
                pixels += !IsNear(output.pixel(x, y), ColorOfLevel(4));
        }
        return pixels;
    };
    // The target covers the image completely, so there is no need to fill it first.
    ASSERT_TRUE(
        view.RenderMapImage(painter, 4, view.GetCanvas().GetVisibleArea(), {0, 0, 600, 400}));
    EXPECT_TRUE(IsNear(output.pixel(5, 5), ColorOfLevel(4)));
    EXPECT_GT(lettering(), 50);
    // Drawing for output must hand back the view's own level and the label's flag as they were.
    EXPECT_EQ(view.GetLevel(), 5);
    EXPECT_TRUE(label.m_bOnScreen);
}

TEST_F(KestView, TheMagnifierEnlargesWhatIsUnderTheMouse) {
    constexpr QRgb kSilver = qRgb(192, 192, 192);
    AddRoute({{0, 110}, {200, 110}});
    mapFrame.magnifier = true;
    MoveTo({10, 100});
    // The route runs 10 pixels below the mouse and shows up here in the enlarged picture.
    EXPECT_EQ(PixelAt(lower, {100, 183 + 3 * 33 + 1}), qRgb(255, 0, 0));
    // The mouse is 10 pixels from the view's left border, so the enlarged picture reaches past it:
    // the map begins at x 39 and x 38 is silver.
    EXPECT_TRUE(IsNear(PixelAt(lower, {39, 190}), ColorOfLevel(5)));
    EXPECT_EQ(PixelAt(lower, {38, 190}), kSilver);
    mapFrame.magnifier = false;
    // Clearing the flag draws nothing by itself; this call wipes the picture.
    view.UpdateMagnifier();
    EXPECT_EQ(PixelAt(lower, {39, 190}), kSilver);
}

}  // namespace
}  // namespace kest::test
