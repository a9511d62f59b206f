#include "core/nui/icons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>
#include <utility>

namespace kest {
namespace {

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
        const QString key =
            QString("svg/%1/%2x%3/%4").arg(m_file).arg(size.width()).arg(size.height()).arg(mode);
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
        if (!m_drawing) m_drawing = std::make_unique<QSvgRenderer>(m_file);
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        const QSizeF drawn = QSizeF(m_drawing->defaultSize()).scaled(size, Qt::KeepAspectRatio);
        QPainter painter(&picture);
        m_drawing->render(&painter, QRectF(QPointF((size.width() - drawn.width()) / 2,
                                                   (size.height() - drawn.height()) / 2),
                                           drawn));
        return picture;
    }

    QString m_file;
    std::unique_ptr<QSvgRenderer> m_drawing;
};

}  // namespace

QIcon LoadIcon(const QString& name) {
    QString file = ":/icons/" + name + ".svg";
    return QFile::exists(file) ? QIcon(new SvgIcon(std::move(file))) : QIcon();
}

}  // namespace kest
