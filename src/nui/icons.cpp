#include "nui/icons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QThreadPool>
#include <future>
#include <map>
#include <memory>
#include <utility>

namespace kest {
namespace {

const QString kIconFolder = ":/icons/";

QString PictureKey(const QString& file, QSize size) {
    return QString("svg/%1/%2x%3").arg(file).arg(size.width()).arg(size.height());
}

/// The drawing at `size`, kept in proportion and centred. On any thread.
QImage Draw(QSvgRenderer& drawing, QSize size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const QSizeF drawn = QSizeF(drawing.defaultSize()).scaled(size, Qt::KeepAspectRatio);
    QPainter painter(&picture);
    drawing.render(&painter, QRectF(QPointF((size.width() - drawn.width()) / 2,
                                            (size.height() - drawn.height()) / 2),
                                    drawn));
    return picture;
}

/// Pictures being drawn on the pool ahead of their first paint, by PictureKey. For the UI thread.
std::map<QString, std::shared_future<QImage>>& PreparedPictures() {
    static std::map<QString, std::shared_future<QImage>> pictures;
    return pictures;
}

/// An SVG drawing as an icon, read when it is first drawn and rendered for each size that is
/// asked for. Qt's own SVG icons read their file once more when they are made, and the program
/// makes many icons at start-up that nobody sees then.
class SvgIcon final : public QIconEngine {
public:
    explicit SvgIcon(QString file) : m_file(std::move(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal density = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        QPixmap picture = pixmap(rect.size() * density, mode, state);
        picture.setDevicePixelRatio(density);
        painter->drawPixmap(rect, picture);
    }

    /// `size` is in device pixels.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QString key = PictureKey(m_file, size) + QString("/%1").arg(mode);
        QPixmap picture;
        if (QPixmapCache::find(key, &picture)) return picture;
        picture = Render(size);
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        QPixmapCache::insert(key, picture);
        return picture;
    }

    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new SvgIcon(m_file); }

private:
    QPixmap Render(const QSize& size) {
        auto& prepared = PreparedPictures();
        if (const auto found = prepared.find(PictureKey(m_file, size)); found != prepared.end()) {
            const QImage picture = found->second.get();
            prepared.erase(found);
            return QPixmap::fromImage(picture);
        }
        if (!m_drawing) m_drawing = std::make_unique<QSvgRenderer>(m_file);
        return QPixmap::fromImage(Draw(*m_drawing, size));
    }

    QString m_file;
    std::unique_ptr<QSvgRenderer> m_drawing;
};

}  // namespace

QIcon LoadIcon(const QString& name) {
    QString file = kIconFolder + name + ".svg";
    return QFile::exists(file) ? QIcon(new SvgIcon(std::move(file))) : QIcon();
}

void PrepareIcons(const QStringList& names, QSize size) {
    const QSize pixels = size * qApp->devicePixelRatio();
    for (const QString& name : names) {
        const QString file = kIconFolder + name + ".svg";
        const QString key = PictureKey(file, pixels);
        QPixmap drawn;
        if (!QFile::exists(file) || PreparedPictures().contains(key) ||
            QPixmapCache::find(key + QString("/%1").arg(QIcon::Normal), &drawn))
            continue;
        auto picture = std::make_shared<std::promise<QImage>>();
        PreparedPictures()[key] = picture->get_future().share();
        QThreadPool::globalInstance()->start([picture, file, pixels] {
            QSvgRenderer drawing(file);
            picture->set_value(Draw(drawing, pixels));
        });
    }
}

}  // namespace kest
