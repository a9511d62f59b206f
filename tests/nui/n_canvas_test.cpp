/*
 * Tests drawing by looking at the pixels it leaves. Painted runs a drawing function on a fresh
 * image and returns the bounds of the pixels that contain red, and most tests compare such bounds.
 * The test of scaling instead borrows a QPainter and looks at its transform and pen.
 */
#include "nui/n_canvas.h"

#include <gtest/gtest.h>

#include "nui/n_image.h"
#include "nui/n_path.h"

namespace kest {
namespace {

// The bounds of what `draw` paints in red, starting from red with an alpha of 0, which is ignored.
QRect Painted(const std::function<void(NCanvas&)>& draw) {
    NImage image(100, 100);
    {
        // The canvas ends with this block, so that drawing is finished before the pixels are read.
        NCanvas canvas(image);
        canvas.SetColor({255, 0, 0, 0});
        draw(canvas);
    }
    QRect bounds;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Any trace of red counts, including the soft edges of text and a white halo.
            if (image.GetPixel(x, y).GetRed() > 0) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

TEST(NCanvas, RectanglesFollowClipAndTransform) {
    EXPECT_EQ(Painted([](NCanvas& canvas) {
                  // The outline includes its right and bottom edges: 10 to 20 is 11 pixels.
                  // FillRect below leaves them out.
                  canvas.DrawRect({10, 10, 20, 20});
              }),
              QRect(10, 10, 11, 11));
    EXPECT_EQ(Painted([](NCanvas& canvas) {
                  canvas.PushState();
                  canvas.SetClip({0, 0, 1, 1});
                  canvas.PopState();
                  // One pop more than there were pushes. It must do no harm to what follows.
                  canvas.PopState();
                  canvas.Scale(0.5f, 2);
                  // Translation is scaled too: 21 * 0.5 = 10.5 across and 5 * 2 = 10 down. The
                  // rectangle would reach from y = 10 to 30, but the clip counts in image pixels
                  // and ends it at 25, which leaves 15 rows.
                  canvas.Translate(21, 5);
                  canvas.SetClip({0, 0, 100, 25});
                  canvas.FillRect({0, 0, 10, 10});
              }),
              QRect(10, 10, 5, 15));
}

TEST(NCanvas, ScalesByRatiosOfSmallIntegersAndRestoresItsPainter) {
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(Qt::blue);
    // A rounded factor snaps to the ratio it stands for, so 1.333 becomes exactly 4 / 3 and
    // 3.14159 becomes 22 / 7.
    for (const auto& [factor, ratio] : {std::pair{1.333f, 4.0 / 3},
                                        {0.3333f, 1.0 / 3},
                                        {2.0f, 2.0},
                                        {-0.7f, -0.7},
                                        {3.14159f, 22.0 / 7}}) {
        NCanvas canvas(&painter, 1, 1);
        // Left without a pop on purpose. The canvas has to undo it when it ends, or the factors
        // would multiply from one round to the next.
        canvas.PushState();
        canvas.Scale(factor, 1);
        EXPECT_DOUBLE_EQ(painter.transform().m11(), ratio);
    }
    EXPECT_TRUE(painter.transform().isIdentity());
    EXPECT_EQ(painter.pen().color(), Qt::blue);
}

TEST(NCanvas, TextStandsAboveItsPointWithAHaloOfOnePixel) {
    const QRect plain = Painted([](NCanvas& canvas) { canvas.DrawText(30, 50, "HHHH"); });
    // The tolerance allows for the space that a font leaves around its letters.
    EXPECT_NEAR(plain.left(), 30, 2);
    EXPECT_NEAR(plain.bottom(), 50, 2);
    EXPECT_EQ(Painted([](NCanvas& canvas) { canvas.DrawText(30, 50, "HHHH", ncolor::kWhite); }),
              plain.adjusted(-1, -1, 1, 1));
    EXPECT_NEAR(Painted([](NCanvas& canvas) {
                    canvas.DrawTextInRect({0, 0, 80, 30}, "H", NCanvas::kAlignRight);
                }).right(),
                79, 2);

    const QRect upright =
        Painted([](NCanvas& canvas) { canvas.DrawRotatedText(30, 90, "HHHH", 90); });
    // Turned by 90 degrees, the text runs upwards, so its length becomes the height.
    EXPECT_NEAR(upright.height(), plain.width(), 2);
    EXPECT_LT(upright.bottom(), 90);
}

TEST(NPath, DottedLinesThickenByShiftedCopies) {
    // Style, width and the rows expected. Style 0 fills its whole width of 5. Style 2 reaches only
    // 3 rows at width 5, but 2 at width 2. Style -1 still draws, as a single row.
    for (const auto& [style, width, rows] :
         {std::tuple{0, 5, 5}, {2, 5, 3}, {2, 2, 2}, {9, 1, 1}, {-1, 5, 1}}) {
        NPath path;
        path.MoveTo(10, 50);
        path.LineTo(90, 50);
        path.SetStyle(style);
        path.SetWidth(width);
        EXPECT_EQ(Painted([&](NCanvas& canvas) { canvas.DrawPath(path); }).height(), rows) << style;
    }
}

}  // namespace
}  // namespace kest
