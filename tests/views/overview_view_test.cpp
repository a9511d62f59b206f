/*
 * Checks two small overview maps, upper and lower, that follow a main map view. The tests change
 * the main view, the document or the print sheet, then read captions, single pixels and marker
 * rectangles from the overviews. Control also runs the other way: a click in an overview is sent
 * as a mouse press and release, and the main view must then be centred on the place that was
 * clicked, or stay put where scrolling is barred.
 */
#include "support/views/map_view_fixture.h"

namespace kest::test {
namespace {

constexpr QRgb kNavy = qRgb(0, 0, 128);
constexpr QRgb kSilver = qRgb(192, 192, 192);

class Overviews : public MapViewTest {
protected:
    void ClickOn(COverviewView& overview, PixelPoint point) {
        SendMouse(overview, QEvent::MouseButtonPress, point, Qt::LeftButton);
        SendMouse(overview, QEvent::MouseButtonRelease, point, Qt::LeftButton);
    }
};

TEST_F(Overviews, ShowTheLevelsAndPicturesThatTheLevelTableNames) {
    EXPECT_EQ(std::pair(upper.GetLevel(), lower.GetLevel()), std::pair(12, 11));
    EXPECT_TRUE(IsNear(PixelAt(upper, {20, 20}), ColorOfLevel(2)));
    EXPECT_TRUE(IsNear(PixelAt(lower, {20, 20}), ColorOfLevel(1)));

    view.GoTo(Place(), 1);
    EXPECT_EQ(upper.GetCaption(), "United States");
    EXPECT_EQ(lower.GetCaption(), "North America");
    // No picture covers this place in the upper view, so it must go back to an empty caption and
    // plain silver rather than keep the last picture.
    view.GoTo(CGeoPoint::FromDegrees(-125, 37), 2);
    Settle();
    EXPECT_EQ(upper.GetCaption(), "");
    EXPECT_EQ(PixelAt(upper, {20, 20}), kSilver);
}

TEST_F(Overviews, ATinyMarkerIsSevenPixelsWithAYellowCentre) {
    view.SetMagnification(4);
    Settle();
    const QImage picture = upper.grab().toImage();
    // At 200 % each of the widget's pixels is four of the screen's.
    const int scale = qRound(picture.devicePixelRatio());
    std::map<QRgb, int> counts;
    for (int y = 0; y < 166 * scale; ++y) {
        for (int x = 0; x < 140 * scale; ++x) ++counts[picture.pixel(x, y)];
    }
    // The marker is a 7 by 7 square whose inner 3 by 3 is yellow, which leaves 49 - 9 = 40 navy
    // pixels. At a scale of 2 each counts four times: 160 navy and 36 yellow.
    EXPECT_EQ(counts[kNavy], (7 * 7 - 3 * 3) * scale * scale);
    EXPECT_EQ(counts[qRgb(255, 255, 0)], 3 * 3 * scale * scale);
}

TEST_F(Overviews, HoveringShowsWhereAClickTakesTheMap) {
    view.GoTo(Place(), 4);
    SendMouse(upper, QEvent::MouseMove, {1, 1});
    EXPECT_EQ(Status(), "Click left mouse button to scroll map to indicated area");
    EXPECT_EQ(PixelAt(upper, {0, 0}), qRgb(0, 0, 255));

    // The target has to be read before the click, because the click recentres the overview too and
    // (80, 70) then lies over another place.
    const CGeoPoint target = upper.ClientToGeo({80, 70});
    ClickOn(upper, {80, 70});
    EXPECT_LE((view.GeoToClient(target) - kCenter).manhattanLength(), 2);
    EXPECT_EQ(PixelAt(upper, upper.GetMarker().TopLeft()), kNavy);
    EXPECT_LE((upper.GetMarker().CenterPoint() - PixelPoint(70, 83)).manhattanLength(), 2);
}

TEST_F(Overviews, TheAlaskaInsetCannotScroll) {
    doc.SetRegion("AK1", false);
    Settle();
    // Kept from before the mouse events, so that the last check catches a scroll by either the
    // hover or the click.
    const CGeoRect before = view.GetCanvas().GetVisibleArea();
    EXPECT_TRUE((PixelRect{28, 30, 57, 55}).Contains(lower.GetMarker()));
    SendMouse(lower, QEvent::MouseMove, {100, 100});
    ClickOn(lower, {100, 100});
    EXPECT_EQ(Status(), "Can't scroll map outside current region");
    EXPECT_EQ(view.GetCanvas().GetVisibleArea(), before);
}

TEST_F(Overviews, TheOpenSheetTurnsTheUpperIntoAPageAndBlanksTheLower) {
    // Half the printable width and height of a letter page, at 144 map pixels an inch.
    FakeSheet& sheet = ShowSheet({0, 0, 540, 720});
    // Lengths are in thousandths of an inch. Inside the margins 7.5 by 10 inches remain, 1080 by
    // 1440 map pixels at 144 an inch, so the 540 by 720 sheet fills a quarter of the page.
    sheet.layout = PageLayout{.paper = {8500, 11'000}, .margins = {500, 500, 500, 500}};
    EXPECT_EQ(PixelAt(upper, {16, 13}), qRgb(255, 255, 255));
    EXPECT_EQ(PixelAt(upper, {45, 110}), qRgb(255, 0, 0));
    EXPECT_EQ(PixelAt(upper, {94, 110}), qRgb(255, 0, 0));
    EXPECT_EQ(PixelAt(lower, {70, 83}), kSilver);

    // On the page a click means a place relative to the sheet: this one, at the sheet's lower
    // right corner, centres the map there.
    ClickOn(upper, {94, 116});
    EXPECT_LE((view.GeoToClient(sheet.area.BottomRight()) - kCenter).manhattanLength(), 2);
    prefs.PrintSettings.ExportTab = 2;
    EXPECT_EQ(PixelAt(upper, {16, 13}), kSilver);

    sheet.layout = PageLayout{.paper = {0, 0}, .magnification = 0};
    sheet.area = {};
    EXPECT_EQ(PixelAt(upper, {16, 13}), kSilver);
}

}  // namespace
}  // namespace kest::test
