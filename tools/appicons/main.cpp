// Usage: kest_appicons FOLDER ICON.svg SIZE...
// Writes FOLDER/<size>x<size>/apps/<icon>.png for each size, as the desktop's icon theme wants.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

// Returns false if the folder or the file cannot be written. Parts the icon does not cover stay
// transparent.
bool WriteImage(QSvgRenderer& icon, const QDir& root, const QString& name, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // Lives in its own block because painting must have ended before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        icon.render(&painter, QRectF(0, 0, size, size));
    }
    const QDir folder(root.filePath(QString("%1x%1/apps").arg(size)));
    // mkpath also succeeds for a folder that exists, so a repeated run replaces the images.
    return folder.mkpath(".") && image.save(folder.filePath(name + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("Usage: kest_appicons FOLDER ICON.svg SIZE...\n", stderr);
        return 2;
    }
    const QString file = QFile::decodeName(argv[2]);
    QSvgRenderer icon(file);
    for (int i = 3; i < argc; ++i) {
        // Text that is not a number gives 0 and is refused below.
        const int size = QString(argv[i]).toInt();
        if (icon.isValid() && size > 0 &&
            WriteImage(icon, QDir(QFile::decodeName(argv[1])), QFileInfo(file).baseName(), size))
            continue;
        std::fprintf(stderr, "Cannot render %s at %s pixels\n", argv[2], argv[i]);
        // Stops at the first failure; sizes already written remain.
        return 1;
    }
    return 0;
}
