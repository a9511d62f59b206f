#include <gmock/gmock.h>

#include <thread>

#include "document/objects/waypoint_label.h"
#include "document/position_text.h"
#include "support/document/document_fixture.h"
#include "support/document/fake_map_view.h"

namespace kest::test {
namespace {

class DrawingTest : public DocumentTest {
protected:
    /// The box around the pixels of that colour in what the view draws now.
    QRect Extent(const QColor& color) {
        const QImage image = view.Render();
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == color) box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }

    FakeMapView view{Place()};
};

TEST_F(DrawingTest, AWideDottedRouteIsTwoPixelsWideWithGaps) {
    auto* style = styles.AddRouteStyle(kAllLevels, 0x0000FF, 4, CKestLineStyle::kDotted);
    root.m_lstRoutes.Emplace(view.At(50, 80), style, 1, 1)->AddPoint(view.At(200, 80), 1, 1);
    EXPECT_EQ(Extent(Qt::red).height(), 2);
    EXPECT_NEAR(Extent(Qt::red).left(), 50, 1);
    const QImage image = view.Render();
    int gaps = 0;
    for (int x = 50; x < 200; ++x) gaps += image.pixelColor(x, 80) == Qt::white;
    EXPECT_NEAR(gaps, 50, 15);

    style->m_nLineFlags = 0;
    view.magnification = 2;
    EXPECT_EQ(Extent(Qt::red).height(), 8);
    style->m_wLevelMask = LevelBit(4);
    EXPECT_TRUE(Extent(Qt::red).isNull());
}

TEST_F(DrawingTest, SymbolsGrowByWholeFactorsAndWaypointsDoNot) {
    constexpr int kSquare = 4;
    root.m_lstSymbols.Emplace(view.At(100, 100),
                              styles.AddSymbolStyle(kAllLevels, {0, 0, 0, 0x00FF00}, kSquare));
    doc.AddWaypoint("W", view.At(100, 200), 0)->m_pSymbolStyle =
        styles.AddSymbolStyle(kAllLevels, {0, 0, 0, 0x00FFFF}, kSquare);
    EXPECT_EQ(Extent(Qt::green), QRect(93, 93, 14, 14));
    view.magnification = 2.5;
    EXPECT_EQ(Extent(Qt::green), QRect(86, 86, 28, 28));
    EXPECT_EQ(Extent(Qt::yellow).height(), 14);
    view.magnification = 0.5;
    EXPECT_NEAR(Extent(Qt::yellow).height(), 7, 2);
    prefs.ShowWaypoints = 0;
    EXPECT_TRUE(Extent(Qt::yellow).isNull());
}

TEST_F(DrawingTest, ALabelFillsItsExtentAndIsHitThere) {
    CKestText* label =
        root.m_lstTexts.Emplace(view.At(200, 100), "Mirror Lake", styles.GetDefaultTextStyle());
    const QRect frame = Extent(Qt::black);
    EXPECT_EQ(frame, label->m_rcPixelExtent.Translated({200, 100}).ToQRect());
    EXPECT_EQ(doc.ObjectFromPoint(view.At(frame.left(), frame.top()), false), label);
    EXPECT_EQ(doc.ObjectFromPoint(view.At(frame.left() - 1, frame.top()), false), nullptr);

    // What is drawn follows the text and the style, however often it was drawn before.
    label->m_strText = "Mirror Lake Trail";
    EXPECT_GT(Extent(Qt::black).width(), frame.width());
    EXPECT_TRUE(Extent(Qt::green).isNull());
    label->m_pStyle->m_crColor = 0x00FF00;
    EXPECT_FALSE(Extent(Qt::green).isNull());
}

constexpr QPoint kWaypointPixel(20, 40);

/// The pixels right of a waypoint's icon, drawn on grey through a painter of `scale`.
QImage DrawLabel(const CKestWaypoint& waypoint, double scale = 1) {
    QImage image(400, 80, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    painter.scale(scale, scale);
    waypoint.Draw(painter, kWaypointPixel.x(), kWaypointPixel.y());
    return image.copy(QRect(kWaypointPixel.x() * scale + 6, 0, 300, 80));
}

/// The same, as the label is specified: in 9-point Times, four times white around once blue,
/// or on a white box framed in black.
QImage DrawLabelAsSpecified(const QString& text, bool boxed) {
    QImage image(400, 80, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    QFont font("Times New Roman");
    font.setPixelSize(12);
    font.setBold(!boxed);
    painter.setFont(font);
    const QSize size = QFontMetrics(font).size(Qt::TextSingleLine, text);
    QRect rect = QRect({7, -size.height() / 2 - 4}, size).translated(kWaypointPixel);
    const auto write = [&](QPoint offset) {
        painter.drawText(rect.translated(offset), Qt::TextSingleLine, text);
    };
    if (boxed) {
        rect.translate(4, 0);
        painter.fillRect(rect.adjusted(-4, -1, 4, 1), Qt::black);
        painter.fillRect(rect.adjusted(-3, 0, 3, 0), Qt::white);
    } else {
        painter.setPen(Qt::white);
        for (const QPoint halo : {QPoint(1, 1), QPoint(-1, 1), QPoint(-1, -1), QPoint(1, -1)})
            write(halo);
    }
    painter.setPen(Qt::blue);
    write({});
    return image.copy(QRect(kWaypointPixel.x() + 6, 0, 300, 80));
}

/// The largest difference of a colour channel between two images of one size.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

TEST_F(DrawingTest, AWaypointLabelLooksAsSpecifiedAndFollowsEveryChange) {
    prefs.ShowWaypointCoords = 0;
    CKestWaypoint* waypoint = doc.AddWaypoint("North Dome", Place(), 0);
    for (const int backdrops : {0, 1}) {
        prefs.ShowWaypointBackdrops = backdrops;
        EXPECT_EQ(
            LargestDifference(DrawLabel(*waypoint), DrawLabelAsSpecified("North Dome", backdrops)),
            0)
            << backdrops;
    }
    waypoint->SetName("Half Dome");
    EXPECT_EQ(DrawLabel(*waypoint), DrawLabelAsSpecified("Half Dome", true));

    const CKestWaypoint twin("Half Dome", Place(), 0);
    const QImage small = DrawLabel(*waypoint, 0.5);
    EXPECT_EQ(small, DrawLabel(twin, 0.5));
    EXPECT_NE(small, DrawLabel(twin));
    EXPECT_EQ(DrawLabel(*waypoint), DrawLabel(twin)) << "drawn again at full size";

    prefs.ShowWaypointCoords = 1;
    const QString coordinates = "Half Dome, " + FormatPosition(Place());
    EXPECT_EQ(DrawLabel(*waypoint), DrawLabelAsSpecified(coordinates, true));
    waypoint->SetPosition(Place(500));
    EXPECT_NE(DrawLabel(*waypoint), DrawLabel(twin));
    prefs.ShowWaypointNames = prefs.ShowWaypointCoords = 0;
    EXPECT_EQ(DrawLabel(*waypoint), DrawLabel(CKestWaypoint())) << "nothing beside the icon";
}

// The map shapes labels on its worker threads; glyphs shaped there belong to that thread's fonts,
// so the label takes them over on this one, or shapes them here when no font answers to what the
// worker described.
TEST_F(DrawingTest, ALabelShapedOnAnotherThreadLooksAsSpecified) {
    for (const int backdrops : {0, 1}) {
        prefs.ShowWaypointBackdrops = backdrops;
        const CKestWaypoint waypoint("Cloud's Rest", Place(), 0);
        const std::optional<CKestWaypoint::LabelRequest> request = waypoint.GetUnshapedLabel();
        ASSERT_TRUE(request.has_value());
        CWaypointLabel::Shaped shaped;
        std::thread([&] { shaped = CWaypointLabel::Shape(request->text, request->boxed); }).join();
        CWaypointLabel::Shaped unknownFont = shaped;
        waypoint.TakeLabel(std::move(shaped));
        EXPECT_FALSE(waypoint.GetUnshapedLabel().has_value());
        const QImage specified = DrawLabelAsSpecified(request->text, backdrops);
        EXPECT_EQ(DrawLabel(waypoint), specified) << backdrops;

        const CKestWaypoint twin("Cloud's Rest", Place(), 0);
        unknownFont.runs.front().family = "No Such Family";
        twin.TakeLabel(std::move(unknownFont));
        EXPECT_EQ(DrawLabel(twin), specified) << backdrops;
    }
}

/// `label` drawn at (30, 20) of a picture of `background` at `pixelRatio`, through a painter with
/// `transform`.
QImage DrawAt(const CWaypointLabel& label, double pixelRatio, const QTransform& transform,
              QColor background) {
    QImage image(520, 160, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(background);
    QPainter painter(&image);
    painter.setTransform(transform);
    label.Draw(painter, {30, 20});
    return image;
}

// A map renders thousands of labels ahead into pictures of their own, on its workers, and then
// composes them in order into its transparent picture of the objects. On an empty place a picture
// must give the very pixels of the glyphs, with nothing cut off at any scale; over what was drawn
// before, it differs by the rounding of blending once rather than five times, and more at the
// edges of a font whose glyphs blend onto opaque pixels with gamma correction, as the fallback
// font of Japanese here does. Where the painter would not put the picture on whole pixels at its
// own scale, the label draws its glyphs. A boxed label keeps no picture.
TEST_F(DrawingTest, ALabelRenderedAheadOnAWorkerLooksAsItsGlyphsDrawn) {
    const struct {
        double pixelRatio;
        QTransform transform;
        bool composed;
    } kPainters[] = {
        {1, QTransform(), true},
        {1, QTransform::fromTranslate(-7, 3), true},
        {2, QTransform::fromTranslate(-7, 3), true},
        {3, QTransform(), true},
        {1.5, QTransform(), false},
        {1, QTransform::fromScale(2, 2), false},
        {1, QTransform::fromTranslate(0.5, 0), false},
        {2, QTransform::fromTranslate(0.25, 0.75), false},
        {1, QTransform().rotate(10), false},
    };
    const struct {
        const char* name;
        int overOpaque;
    } kLabels[] = {
        {"Half Dome", 2}, {"Jagged Ridge (gqpy)", 2}, {"ÅÉÎ Quay", 2}, {"東京タワー", 64}};
    for (const auto& [name, overOpaque] : kLabels) {
        CWaypointLabel direct;
        direct.Take(CWaypointLabel::Shape(name, false));
        for (const auto& [ratio, transform, composed] : kPainters) {
            const std::string situation = std::string(name) + " at " + std::to_string(ratio) +
                                          ", moved " + std::to_string(transform.dx());
            CWaypointLabel ahead;
            ahead.Take(CWaypointLabel::Shape(name, false));
            std::thread([&] { ahead.Prepare(ratio); }).join();
            EXPECT_TRUE(ahead.IsPrepared()) << situation;
            const QImage drawn = DrawAt(direct, ratio, transform, Qt::transparent);
            EXPECT_EQ(DrawAt(ahead, ratio, transform, Qt::transparent), drawn) << situation;
            const int difference = LargestDifference(DrawAt(ahead, ratio, transform, Qt::gray),
                                                     DrawAt(direct, ratio, transform, Qt::gray));
            EXPECT_LE(difference, composed ? overOpaque : 0) << situation;

            ahead.Release();
            EXPECT_FALSE(ahead.IsPrepared()) << situation;
            EXPECT_EQ(DrawAt(ahead, ratio, transform, Qt::transparent), drawn) << situation;
        }
    }
    CWaypointLabel direct;
    direct.Take(CWaypointLabel::Shape("Half Dome", false));
    CWaypointLabel otherRatio = direct;
    otherRatio.Prepare(1);
    EXPECT_EQ(DrawAt(otherRatio, 2, QTransform(), Qt::gray),
              DrawAt(direct, 2, QTransform(), Qt::gray));

    CWaypointLabel boxed;
    boxed.Take(CWaypointLabel::Shape("Half Dome", true));
    boxed.Prepare(1);
    EXPECT_FALSE(boxed.IsPrepared());
}

// Mends names in Japanese that were drawn as boxes: the label's own font lacks those letters, and
// no font that has them was installed. Glyph 0 is a font's box for a letter that it lacks.
TEST_F(DrawingTest, ALabelInAnyScriptOfGpxNamesFindsAFontForEveryLetter) {
    for (const char* name : {"東京タワー", "서울", "北京市", "Čaga vrh", "Ωμέγα", "Жуковка"}) {
        for (const bool boxed : {false, true}) {
            const CWaypointLabel::Shaped shaped = CWaypointLabel::Shape(name, boxed);
            ASSERT_FALSE(shaped.runs.empty()) << name;
            for (const auto& run : shaped.runs)
                EXPECT_THAT(run.glyphs, testing::Not(testing::Contains(0u)))
                    << name << " in " << run.family.toStdString();
        }
    }
}

// The map keeps no picture of the objects where none would be drawn, so both must agree.
TEST_F(DrawingTest, DrawsAnythingWhereAndOnlyWhereSomethingIsDrawn) {
    const QImage blank = view.Render();
    const auto agrees = [&](bool expected, const char* situation) {
        const bool drawn = view.Render() != blank;
        EXPECT_EQ(drawn, expected) << situation;
        EXPECT_EQ(root.DrawsAnything(), expected) << situation;
    };
    agrees(false, "an empty document");
    doc.AddWaypoint("FAR", view.At(-5000, -5000), 0);
    agrees(false, "a waypoint off the map");
    doc.AddWaypoint("NEAR", view.At(100, 100), 0);
    agrees(true, "a waypoint on the map");
    prefs.ShowWaypoints = 0;
    agrees(false, "waypoints hidden");
    CKestGroup* folder = root.AddFolder(std::make_unique<CKestGroup>("F"));
    folder->m_lstSymbols.Emplace(view.At(100, 150),
                                 styles.AddSymbolStyle(kAllLevels, {0, 0, 0, 0x00FF00}, 4));
    agrees(true, "a symbol in a folder");
    folder->m_nFlags = 0;
    agrees(false, "the folder hidden");
}

TEST_F(DrawingTest, TheActiveRouteIsRedAndTheHotLegMagenta) {
    prefs.ShowWaypointNames = prefs.ShowWaypointCoords = 0;
    CKestGpsRoute* route = doc.AddGpsRoute("R");
    for (const CGeoPoint point : {view.At(20, 20), view.At(200, 20), view.At(200, 900'000)}) {
        route->AddWaypoint(doc.AddWaypoint(doc.MakeUniqueWaypointName(), point, 0));
    }
    EXPECT_EQ(view.Render().pixelColor(200, 290), Qt::blue);
    frame.SetActiveGpsRoute(route);
    view.hotLeg = &route->GetLegs().front();
    EXPECT_EQ(view.Render().pixelColor(200, 290), Qt::red);
    EXPECT_NEAR(Extent(Qt::magenta).height(), 16, 2) << "with its arrowhead";
}

TEST_F(DrawingTest, AHiddenFolderIsNeitherDrawnNorHit) {
    CKestGroup* folderOfNotes = root.AddFolder(std::make_unique<CKestGroup>("F"));
    CKestNote* note = folderOfNotes->AddNote(std::make_unique<CKestNote>(view.At(50, 50), "N"));
    EXPECT_TRUE(QRect(40, 40, 20, 20).contains(Extent(Qt::black)));
    EXPECT_EQ(doc.ObjectFromPoint(view.At(45, 55), false), note);
    folderOfNotes->m_nFlags = 0;
    EXPECT_TRUE(Extent(Qt::black).isNull());
    EXPECT_EQ(doc.ObjectFromPoint(view.At(45, 55), false), nullptr);
}

}  // namespace
}  // namespace kest::test
