// The 3D view's compass: a dial that turns with the camera, under a glass that does not.

#include <QBuffer>
#include <QPainter>

#include "platform/services/qt_text.h"
#include "sampledata/output.h"
#include "sampledata/writers.h"

namespace kest::sample {
namespace {

constexpr int kSide = 128;
constexpr double kRadius = 60;
constexpr QColor kInk{40, 48, 64};
constexpr QColor kNorthRed{200, 32, 32};

// Draws one quarter of the dial per letter, always at the top, and turns the painter 6 x 15 = 90
// degrees in between. Positive turns go clockwise in Qt, so E lands on the right, and after W the
// painter is back where it began. The origin must be the dial's centre.
void PaintDial(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(252, 250, 242, 235));
    painter.drawEllipse(QPointF(), kRadius, kRadius);

    QFont font("Liberation Sans");
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    for (const QChar letter : QStringView(u"NESW")) {
        const QColor color = letter == u'N' ? kNorthRed : kInk;
        painter.setPen(color);
        painter.drawText(QRectF(-15, -55, 30, 26), Qt::AlignCenter, letter);
        for (const int side : {-1, 1}) {
            painter.setPen(Qt::NoPen);
            // The left half of each point has the full colour and the right half a lighter one,
            // which makes it look folded.
            painter.setBrush(side < 0 ? color : color.lighter(220));
            painter.drawPolygon(QPolygonF({{0, 0}, {side * 7.0, -7}, {0, -31}}));
        }
        for (int tick = 1; tick <= 6; ++tick) {
            painter.rotate(15);
            painter.setPen(QPen(kInk, 1.5));
            // The sixth turn draws no tick, because the next letter goes there. The third, at 45
            // degrees, gets a line of 13 units instead of 6.
            if (tick < 6) painter.drawLine(0, -57, 0, tick == 3 ? -44 : -51);
        }
    }
}

void PaintGlass(QPainter& painter) {
    QLinearGradient shine(-kRadius, -kRadius, kRadius, kRadius);
    shine.setColorAt(0, {255, 255, 255, 90});
    shine.setColorAt(0.5, {255, 255, 255, 0});
    shine.setColorAt(1, {0, 20, 60, 50});
    painter.setBrush(shine);
    painter.setPen(QPen(kInk, 5));
    painter.drawEllipse(QPointF(), kRadius, kRadius);

    // The mark against which the heading is read.
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(QColor(255, 200, 0));
    painter.drawPolygon(QPolygonF({{-7, -63}, {7, -63}, {0, -51}}));
}

void WritePicture(const Path& path, void (*paint)(QPainter&)) {
    QImage picture(kSide, kSide, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Puts the origin in the middle, as both paint functions expect. The glass's rim reaches 60 +
    // 5 / 2 = 62.5, just inside the 64 available on each side.
    painter.translate(kSide / 2.0, kSide / 2.0);
    paint(painter);
    painter.end();

    QBuffer png;
    if (!picture.save(&png, "PNG")) throw std::runtime_error("cannot encode " + path.string());
    WriteFile(path, BytesOf(png.data()));
}

}  // namespace

void WriteCompassPictures(const Path& folder) {
    WritePicture(folder / "Compass.png", PaintDial);
    WritePicture(folder / "CompassGlass.png", PaintGlass);
}

}  // namespace kest::sample
