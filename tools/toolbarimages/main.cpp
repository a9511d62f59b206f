// Usage: kest_toolbarimages FOLDER ICON.svg...
// Writes FOLDER/<size>/S<state>/<icon>.png for both sizes and the four states of a tool.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

constexpr int kSizes[] = {24, 32};

// The plate behind the icon is translucent, so that it suits light and dark bars.
struct State {
    const char* folder;
    int plateAlpha;
    int rimAlpha;
};
constexpr State kStates[] = {{"S0", 0, 0}, {"S1", 36, 110}, {"S2", 84, 230}, {"S3", 120, 255}};

QImage Render(QSvgRenderer& icon, int size, const State& state) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the translucent plate blends with what is there.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(47, 127, 208, state.rimAlpha));
    painter.setBrush(QColor(47, 127, 208, state.plateAlpha));
    // The half pixel centres the one-pixel rim on the outermost pixels: at size 24 it runs from
    // 0.5 to 23.5.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
    // Drawn last, to lie over the plate, with a margin of 2 pixels: 20 by 20 at size 24.
    icon.render(&painter, QRectF(2, 2, size - 4, size - 4));
    return image;
}

// Parses the drawing once for all eight pictures. The first failure ends the work, and pictures
// already saved remain.
bool WriteImages(const QDir& root, const QString& iconFile) {
    QSvgRenderer icon(iconFile);
    if (!icon.isValid()) return false;
    for (const int size : kSizes) {
        for (const State& state : kStates) {
            const QDir folder(root.filePath(QString("%1/%2").arg(size).arg(state.folder)));
            // baseName() cuts at the first dot, so icons must differ before it.
            const QString file = folder.filePath(QFileInfo(iconFile).baseName() + ".png");
            // save() creates no folders, so mkpath() comes first; it also succeeds where the
            // folder exists.
            if (!folder.mkpath(".") || !Render(icon, size, state).save(file)) return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        if (WriteImages(QDir(QFile::decodeName(argv[1])), QFile::decodeName(argv[i]))) continue;
        std::fprintf(stderr, "Cannot render %s\n", argv[i]);
        return 1;
    }
    return 0;
}
