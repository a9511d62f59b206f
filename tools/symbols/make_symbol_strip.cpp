// Turns a row of symbol drawings into a strip of four 1-bit layers.
//
// What is white in the drawing goes into layer 4, which takes the style's colour. What is red goes
// into layer 1, which stays black, and so does an outline around the white: that keeps a symbol of
// any colour legible on any map.

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <iostream>

namespace {

constexpr int kCellSize = 32;
constexpr int kLayerCount = 4;
constexpr int kHalfCovered = 128;

QImage Render(QSvgRenderer& drawing) {
    QImage image(drawing.defaultSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    drawing.render(&painter);
    return image;
}

bool IsFill(const QImage& image, int x, int y) {
    return image.valid(x, y) && qGreen(image.pixel(x, y)) >= kHalfCovered;
}

bool IsBlack(const QImage& image, int x, int y) {
    return qRed(image.pixel(x, y)) >= kHalfCovered || IsFill(image, x - 1, y) ||
           IsFill(image, x + 1, y) || IsFill(image, x, y - 1) || IsFill(image, x, y + 1);
}

QImage MakeStrip(const QImage& image) {
    QImage strip(image.width(), kLayerCount * kCellSize, QImage::Format_Mono);
    strip.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    strip.fill(0);
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsFill(image, x, y)) {
                strip.setPixel(x, (kLayerCount - 1) * kCellSize + y, 1);
            } else if (IsBlack(image, x, y)) {
                strip.setPixel(x, y, 1);
            }
        }
    }
    return strip;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kest_make_symbol_strip DRAWING.svg STRIP.bmp\n";
        return 2;
    }
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    if (drawing.defaultSize().height() != kCellSize) {
        std::cerr << argv[1] << ": not a drawing of " << kCellSize << " pixels' height\n";
        return 1;
    }
    return MakeStrip(Render(drawing)).save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
