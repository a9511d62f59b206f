#include "views/object_layer.h"

#include <gtest/gtest.h>

namespace kest {
namespace {

ObjectLayerKey KeyOf(bool anyObject) {
    return {.imageArea = CGeoRect(0, 0, 1000, 1000),
            .imageSize = PixelSize(40, 30),
            .magnification = 1,
            .pixelRatio = 1,
            .anyObject = anyObject};
}

QColor DrawnAt(CObjectLayer& layer, const ObjectLayerKey& key, bool composeOnly, int& draws,
               bool& paintOwed) {
    QImage screen(40, 30, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    const auto draw = [&](QPainter& target) {
        ++draws;
        target.fillRect(QRect(10, 10, 5, 5), Qt::blue);
    };
    paintOwed = !layer.Draw(painter, key, {}, draw, composeOnly);
    painter.end();
    return screen.pixelColor(12, 12);
}

// A move of an empty map used to clear, draw and scan a transparent picture as large as the map.
TEST(ObjectLayer, WithoutObjectsMakesNoPictureAndOwesNoPaint) {
    CObjectLayer layer;
    int draws = 0;
    bool paintOwed = false;
    EXPECT_EQ(DrawnAt(layer, KeyOf(true), false, draws, paintOwed), Qt::blue);
    EXPECT_TRUE(layer.HoldsPicture());

    EXPECT_EQ(DrawnAt(layer, KeyOf(false), false, draws, paintOwed), Qt::white);
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(layer.HoldsPicture());
    EXPECT_FALSE(paintOwed);

    // An object that comes while the map only composes waits for the next paint, as it does
    // when there was a picture.
    EXPECT_EQ(DrawnAt(layer, KeyOf(true), true, draws, paintOwed), Qt::white);
    EXPECT_EQ(draws, 1);
    EXPECT_TRUE(paintOwed);
    EXPECT_EQ(DrawnAt(layer, KeyOf(true), false, draws, paintOwed), Qt::blue);
    EXPECT_EQ(draws, 2);
    EXPECT_FALSE(paintOwed);
}

}  // namespace
}  // namespace kest
