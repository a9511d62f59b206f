/*
 * Checks the canvas that turns map quads into a cached picture with elevations. A test writes
 * painted quads to the maps folder, calls Start, shows an area and compares pixels with the
 * colours painted. Showing always runs in the same order: set the scale, centre, update the view
 * area, draw what is pending. Setting the scale starts the picture over, while a bare Scroll keeps
 * what was drawn, and several tests rest on that difference. The last test covers the choice of
 * street variants and needs no canvas.
 */
#include "views/canvas/map_canvas.h"

#include <QPainter>
#include <QThreadPool>

#include "mapdata/catalog_fixture.h"
#include "support/damage.h"
#include "support/prompts/fake_services.h"
#include "support/views/fake_hosts.h"
#include "support/views/painted_quad.h"

namespace kest::test {
namespace {

constexpr PixelSize kSize{300, 200};
constexpr QRgb kRed = qRgb(200, 40, 40);
constexpr QRgb kBlue = qRgb(40, 40, 200);
constexpr QRgb kGrey = qRgb(200, 200, 200);
constexpr QRgb kWhite = qRgb(255, 255, 255);
// The middle column is 150, so with the map centred on a quad these two points fall on its west
// and its east half.
constexpr PixelPoint kWest{100, 100};
constexpr PixelPoint kEast{200, 100};

class MapCanvas : public CatalogFixture {
protected:
    // Relief shading would alter the colours, so it is off unless a test turns it on.
    MapCanvas() { m_prefs.ShadedRelief = 0; }

    void Install(const char* name, const PaintedQuad& quad) {
        quad.Write(m_data / "maps" / (std::string(name) + ".KSQ"));
    }

    /// The default quad is 2048 pixels square at this scale.
    void Show(CMapCanvas& canvas, int level = 5) {
        canvas.SetScale({level, 1024, 1024, {205, 102}});
        Scroll(canvas, m_center);
    }
    // CenterOn needs the scale to be set already. The view area has to follow the new centre
    // before drawing, or the pending work would belong to the old place.
    static void Scroll(CMapCanvas& canvas, CGeoPoint center) {
        canvas.CenterOn(center, kSize);
        canvas.UpdateViewArea();
        canvas.DrawPending();
    }
    /// Waits until the pictures read ahead are made.
    static void ReadAhead(CMapCanvas& canvas) {
        canvas.ReadAhead();
        QThreadPool::globalInstance()->waitForDone();
    }
    static QImage Picture(const CMapCanvas& canvas) {
        QImage picture(kSize, QImage::Format_RGB32);
        // Black is none of the colours expected of the map, so a part that the canvas leaves out
        // cannot pass for a drawn one.
        picture.fill(Qt::black);
        QPainter painter(&picture);
        canvas.DrawCachedImage(painter);
        return picture;
    }
    bool Shows(PixelPoint point, QRgb color) const {
        return IsNear(Picture(m_canvas).pixel(point), color);
    }
    // The box runs from the quad's top left corner to the centre's meridian, at full height. It
    // follows m_center, so it has to be asked for before a test moves the centre.
    CGeoRect WestHalf() const {
        return {m_quad.bounds.TopLeft(), CGeoPoint(m_center.x, m_quad.bounds.bottom)};
    }
    /// A level-4 quad whose finer level covers only its west half, with level 5 the dim level.
    void StartWithTheEastHalfToDim() {
        m_quad.level = 4;
        Install("A", m_quad);
        Install("B", {.bounds = WestHalf()});
        Start();
        m_environment.dimLevel = 5;
    }

    PaintedQuad m_quad;
    // Members are set up in this order: the centre comes from the quad, and the canvas from the
    // environment. Changing m_quad later does not move m_center.
    CGeoPoint m_center = m_quad.bounds.CenterPoint();
    RecordingStatus m_status;
    FakeMapEnvironment m_environment{m_catalogs, m_host.regionCode};
    CMapCanvas m_canvas{m_environment};
};

TEST_F(MapCanvas, DrawsQuadsWithTheirElevationsAndGreyBesideThem) {
    Install("A", m_quad);
    Start();
    // Centring on the quad's right edge puts that edge at x 150: column 149 is the last with map,
    // and column 150 the first without.
    m_center.x = m_quad.bounds.right;
    Show(m_canvas);
    EXPECT_EQ(m_canvas.GetImageRect().Size(), PixelSize(1344, 1224));
    EXPECT_TRUE(Shows({149, 100}, m_quad.color));
    EXPECT_TRUE(Shows({150, 100}, kGrey));
    const CGeoPoint inside = m_canvas.ClientToGeo(kWest);
    EXPECT_NEAR(m_canvas.GetElevation(inside), m_quad.FeetAt(inside), 2);
    EXPECT_EQ(m_canvas.GetElevation(m_canvas.ClientToGeo(kEast)), kNoElevation);
    EXPECT_EQ(m_status.messages, QStringList({"Ready", "Loading Map. Please Wait...", "Ready"}));
    // Progress is counted over the part of the view that the quad covers, 150 columns by 200 rows,
    // and not over the grey half.
    EXPECT_EQ(m_status.stepsTaken, 150 * 200);
}

TEST_F(MapCanvas, ScrollingGivesThePictureOfAFreshDrawing) {
    // In a plain colour a tile drawn at the wrong place would look right. Checks and relief make a
    // shift of the picture visible.
    m_quad.checkered = true;
    m_prefs.ShadedRelief = 1;
    Install("A", m_quad);
    Start();
    const CGeoPoint start = m_center;
    // The narrow margin, an overview's, is less than the spare that drawing a tile asks for.
    const struct {
        bool readingAhead;
        int margin;
    } ways[] = {{false, 512}, {true, 512}, {false, 140}};
    for (const auto& [readingAhead, margin] : ways) {
        m_center = start;
        CMapCanvas canvas(m_environment, {.margin = margin});
        Show(canvas);
        for (const PixelPoint step : {PixelPoint(100, 0),
                                      {250, 150},
                                      {290, 190},
                                      {290, 0},
                                      {-200, -190},
                                      {-290, -190},
                                      {-290, -190}}) {
            if (readingAhead) ReadAhead(canvas);
            // The step is added to the middle of the view, so 290 to the side leaves just 10 of
            // the 300 old columns in sight. Later steps lead back over ground that was drawn
            // before.
            m_center = canvas.ClientToGeo(PixelPoint(150, 100) + step);
            Scroll(canvas, m_center);
            // A new canvas has nothing to reuse, which makes its picture the measure for the
            // scrolled one.
            CMapCanvas fresh(m_environment);
            Show(fresh);
            ASSERT_TRUE(Picture(canvas) == Picture(fresh))
                << step.x() << ", " << step.y() << (readingAhead ? " reading ahead" : "")
                << " margin " << margin;
        }
    }
}

TEST_F(MapCanvas, ATileOnceDrawnIsNotReadAgain) {
    m_quad.color = kRed;
    Install("A", m_quad);
    Start();
    Show(m_canvas);
    m_quad.color = kBlue;
    // The file changes behind the canvas, so the colour tells when a tile was read: red before
    // this line, blue after it.
    Install("A", m_quad);
    // Column 440 moves to the middle, 150, which shifts the picture by 290. Column 60 now shows
    // what was at 350, outside the view but in a tile already drawn, and column 70 what was at
    // 360, in the next tile.
    Scroll(m_canvas, m_canvas.ClientToGeo(PixelPoint(440, 100)));
    // The tile that was only partly in view, and the one beyond it.
    EXPECT_TRUE(Shows({60, 100}, kRed));
    EXPECT_TRUE(Shows({70, 100}, kBlue));
}

// The tile beyond the one partly in view lies within reach of the output, the next does not. A
// reset forgets what was read.
TEST_F(MapCanvas, ATileReadAheadIsDrawnFromWhatWasReadUntilTheMapIsReset) {
    m_quad.color = kRed;
    Install("A", m_quad);
    Start();
    // The first pass reads red and then finds blue in the file. The second starts with that blue
    // file and ends with red, so red at both points shows that nothing read earlier survived the
    // reset.
    for (const bool reset : {false, true}) {
        Show(m_canvas);
        ReadAhead(m_canvas);
        m_quad.color = reset ? kRed : kBlue;
        Install("A", m_quad);
        if (reset) Show(m_canvas);
        Scroll(m_canvas, m_canvas.ClientToGeo(PixelPoint(440, 100)));
        // With the shift of 290, this was column 460, in the tile read ahead. Column 285 was 575,
        // beyond what is read ahead.
        EXPECT_TRUE(Shows({170, 100}, kRed)) << reset;
        EXPECT_TRUE(Shows({285, 100}, m_quad.color)) << reset;
    }
}

TEST_F(MapCanvas, ReliefAndDimmingDarkenTheMap) {
    StartWithTheEastHalfToDim();
    Show(m_canvas, 4);
    EXPECT_TRUE(Shows(kWest, m_quad.color));
    // Dimming takes 48 off each of the channels 120, 180 and 100. The west half has the finer
    // level and keeps its colour.
    EXPECT_TRUE(Shows(kEast, qRgb(120 - 48, 180 - 48, 100 - 48)));

    m_prefs.ShadedRelief = 1;
    Show(m_canvas, 4);
    // Relief scales the colour instead of taking off a fixed amount: 120, 180 and 100 come down to
    // about 98, 147 and 81, some 82 per cent of each.
    EXPECT_TRUE(Shows(kWest, qRgb(98, 147, 81)));
}

TEST_F(MapCanvas, TheMainMapIsNotDimmedWhileItDrawsThe3DTexture) {
    StartWithTheEastHalfToDim();
    m_environment.area3d = m_quad.bounds;
    Show(m_canvas, 4);
    EXPECT_TRUE(Shows(kEast, m_quad.color));

    // The same place is still dimmed on a canvas that is not the main map, even with the 3D area
    // set.
    CMapCanvas overview(m_environment, {.mainMap = false});
    Show(overview, 4);
    EXPECT_TRUE(IsNear(Picture(overview).pixel(kEast), qRgb(120 - 48, 180 - 48, 100 - 48)));
}

TEST_F(MapCanvas, AGapInAQuadIsLeftToTheNextOrStaysWhite) {
    Install("A", {.color = kRed, .gaps = {WestHalf()}});
    Start();
    Show(m_canvas);
    // White marks a gap within a quad, unlike the grey beside quads. The gap must not stay on the
    // pending list either, as no further drawing could fill it.
    EXPECT_TRUE(Shows(kWest, kWhite));
    EXPECT_FALSE(m_canvas.HasPending());

    // Start is called again because B is a file under a new name. Both quads cover the east half,
    // where A still comes first and B stays hidden.
    Install("B", {.color = kBlue});
    Start();
    Show(m_canvas);
    EXPECT_TRUE(Shows(kWest, kBlue));
    EXPECT_TRUE(Shows(kEast, kRed));
}

TEST_F(MapCanvas, TheAlternateLevelFillsOnlyWhatTheLevelLacks) {
    Install("FINE", {.bounds = WestHalf(), .color = kRed});
    Install("COARSE", {.level = 4, .color = kBlue});
    Start();
    Show(m_canvas);
    EXPECT_TRUE(Shows(kEast, kGrey));

    // Adding this product is what lets level 4 step in; before it, the east half stayed grey
    // although COARSE was installed.
    m_catalogs.AddProduct("BW", 1);
    Show(m_canvas);
    EXPECT_TRUE(Shows(kWest, kRed));
    EXPECT_TRUE(Shows(kEast, kBlue));
}

TEST_F(MapCanvas, OnlyOverviewsDrawTheNationalOverlays) {
    Install("US1_OVR2", {.level = 2, .color = kRed});
    Start();
    Show(m_canvas, 2);
    CMapCanvas overview(m_environment, {.mainMap = false});
    Show(overview, 12);
    EXPECT_TRUE(IsNear(Picture(overview).pixel(kWest), kRed));
    EXPECT_TRUE(overview.GetElevationTiles().empty());
}

TEST_F(MapCanvas, MixedDatumsAreExplainedOutsideTheLower48UntilCancelled) {
    for (const CGeoRect& bounds :
         {m_quad.bounds, CGeoRect::FromDegrees(-150.25, 61.25, -150, 61)}) {
        const CGeoRect west(bounds.TopLeft(), CGeoPoint(bounds.CenterPoint().x, bounds.bottom));
        Install(bounds == m_quad.bounds ? "A" : "C", {.bounds = west});
        // The wider quad has the other datum and overlaps the narrow one, so both areas hold a
        // mixture. The first area, in the lower 48, must bring up no message.
        Install(bounds == m_quad.bounds ? "B" : "D", {.bounds = bounds, .datum = "GEO27"});
    }
    Start();
    Show(m_canvas);

    m_host.regionCode = "AK1";
    m_center = CGeoPoint::FromDegrees(-150.125, 61.125);
    m_prompts.Expect("older map datum");
    // Three showings meet two answers: the first is accepted, the second cancelled, and the third
    // must not ask.
    m_prompts.Expect("older map datum", Answer::Cancel);
    for (int i = 0; i < 3; ++i) Show(m_canvas);
    EXPECT_EQ(m_prompts.Messages().back().caption, "Small Gaps Between Maps May Exist");
}

TEST_F(MapCanvas, AsksForTheDiscThatHoldsTheMissingMap) {
    // The quad lies on the shelf, outside the data folder, and just the disc's catalog is
    // installed. The canvas therefore knows of the map but cannot read it.
    m_quad.Write(m_shelf / "CA_D03/D37119/N37119A1.KSQ");
    WriteDiscCatalog(m_shelf / "CA_D03", m_data / "Catalogs/CA_D03.ksc");
    Start();
    Show(m_canvas);
    EXPECT_TRUE(m_host.calls.last().contains("California Data Disc 3"));
    EXPECT_TRUE(Shows(kWest, kWhite));

    // The request made above is remembered; without clearing it the canvas would not ask again.
    m_catalogs.ClearDiscRequests();
    // The disc is put in while the question is open, and the answer to retry makes the same
    // drawing go on to read it.
    m_host.answer = [&] {
        Insert("CA_D03");
        return DiscAnswer{.retry = true};
    };
    Show(m_canvas);
    EXPECT_TRUE(Shows(kWest, m_quad.color));
}

TEST_F(MapCanvas, ADamagedQuadDrawsWhatItCan) {
    const Path path = m_data / "maps/A.KSQ";
    Install("A", {.columns = 2, .rows = 2, .gaps = {WestHalf()}});
    Start();
    m_prefs.ShadedRelief = 1;
    const Bytes good = ReadFile(path);
    ForEachDamage(good, [&](ByteSpan damaged) {
        WriteFile(path, damaged);
        // Setting the scale anew makes each damaged copy be read afresh. At 32 times the usual
        // units per pixel, the quad's 2048 pixels shrink to 64, so all of it fits into the view.
        m_canvas.SetScale({5, 1 << 15, 1 << 15});
        Scroll(m_canvas, m_center);
        // However bad the file is, its tiles must be ticked off, or drawing would never come to an
        // end. The elevation read next may have any value; it just has to return.
        ASSERT_FALSE(m_canvas.HasPending());
        m_canvas.GetElevation(m_center);
    });
    // Nothing of a damaged copy stays behind once the file is whole again.
    m_prefs.ShadedRelief = 0;
    WriteFile(path, good);
    Show(m_canvas);
    EXPECT_TRUE(Shows(kEast, m_quad.color));
}

TEST_F(MapCanvas, KeepsTheRegionInViewEvenWhenTheWindowSpansMoreThanTheEarth) {
    m_host.regionCode = "AK1";
    // 3840 pixels of 1,600,000 units make 6,144,000,000, more than 32 bits can hold, so the view
    // area cannot be worked out in plain ints.
    m_canvas.SetScale({1, 1'600'000, 750'000});
    m_canvas.CenterOn(AlaskaBox().CenterPoint(), {3840, 2000});
    ASSERT_TRUE(m_canvas.UpdateViewArea());
    EXPECT_EQ(m_canvas.GeoToClient(AlaskaBox().TopLeft()), PixelPoint(100, 100));
    EXPECT_TRUE(m_canvas.GetImageRect().Contains(m_canvas.GetRegionRect()));
    // Nothing has moved since the first call, which is reported as no change.
    EXPECT_FALSE(m_canvas.UpdateViewArea());
}

TEST_F(MapCanvas, APinnedImageIsStretchedInsteadOfRedrawn) {
    Install("A", {.bounds = WestHalf(), .color = kRed});
    Start();
    ASSERT_TRUE(m_canvas.ShowArea(5, m_quad.bounds, {128, 128}));
    m_canvas.DrawPending();
    // With the file gone, the red seen afterwards can only come from the pinned image. Its width
    // stays at 128 although Show sets another scale.
    std::filesystem::remove(m_data / "maps/A.KSQ");
    Show(m_canvas);
    EXPECT_TRUE(Shows(kWest, kRed));
    EXPECT_TRUE(Shows(kEast, kGrey));
    EXPECT_EQ(m_canvas.GetImage().Width(), 128);
}

TEST(StreetVariants, FollowTheLevelTheLatitudeAndThePreferences) {
    // ChooseStreetVariants is not passed this object, so it has to exist before the calls and is
    // changed in place between them.
    CKestPrefs prefs;
    const CGeoRect south = Lower48Box();
    const CGeoRect north = AlaskaBox();
    EXPECT_EQ(ChooseStreetVariants(5, south, false), (StreetVariants{1, 1, 1}));
    EXPECT_EQ(ChooseStreetVariants(4, south, false), (StreetVariants{1, 1, 0}));
    // Level 3 normally gets no streets at all. The last argument brings some in here, and the
    // preference set below does so without it.
    EXPECT_FALSE(ChooseStreetVariants(3, south, false));
    EXPECT_EQ(ChooseStreetVariants(3, south, true), (StreetVariants{-1, 0, -1}));
    prefs.ShowMinorStreetsWhenZoomed = 1;
    prefs.ShowStreetLabels = 0;
    EXPECT_EQ(ChooseStreetVariants(4, north, false), (StreetVariants{1, 1, -1}));
    EXPECT_EQ(ChooseStreetVariants(3, north, false), (StreetVariants{0, 0, -1}));
}

}  // namespace
}  // namespace kest::test
