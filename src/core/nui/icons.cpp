#include "core/nui/icons.h"

#include <QFile>
#include <QIconEngine>
#include <optional>

namespace kest {
namespace {

/// Qt reads an SVG icon through once when it is made and again when it is first drawn. The
/// program makes far more icons at start-up than it shows, so this one reads the file only when
/// it is drawn or measured.
class DeferredIcon final : public QIconEngine {
public:
    explicit DeferredIcon(QString file) : m_file(std::move(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    /// `size` is in device pixels already, so the wrapped icon must not scale it again.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

private:
    QIcon& Icon() {
        if (!m_icon) m_icon = QIcon(m_file);
        return *m_icon;
    }

    QString m_file;
    std::optional<QIcon> m_icon;
};

}  // namespace

QIcon LoadIcon(const QString& name) {
    QString file = ":/icons/" + name + ".svg";
    return QFile::exists(file) ? QIcon(new DeferredIcon(std::move(file))) : QIcon();
}

}  // namespace kest
