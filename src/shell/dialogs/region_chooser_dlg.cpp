/*
 * Turns a click on a picture of the states into a rough longitude and latitude. The mouse position
 * is first scaled to picture pixels, then PlaceAt maps it in whole-degree steps or to a fixed
 * point, and the result is stored before the dialog closes.
 */
#include "shell/dialogs/region_chooser_dlg.h"

#include <algorithm>
#include <optional>

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace kest {
namespace {

constexpr QSize kPictureSize(608, 428);
// The insets lie on top of the lower 48 states.
constexpr QRect kAlaskaArea(12, 289, 135, 127);
constexpr QRect kHawaiiArea(148, 331, 108, 88);
constexpr QRect kLower48Area(6, 11, 593, 374);

/// The longitude and latitude that the picture shows at `pixel`, roughly.
std::optional<QPointF> PlaceAt(QPoint pixel) {
    // Tested before the lower 48, whose rectangle overlaps both insets.
    if (kAlaskaArea.contains(pixel)) {
        const QPoint at = pixel - kAlaskaArea.topLeft();
        // 60 pixels in and 60 down give 156 west and 61 north; the limits stop at 132 west and 54
        // north.
        return QPointF(-std::max(176 - at.x() / 3, 132), std::max(71 - at.y() / 6, 54));
    }
    if (kHawaiiArea.contains(pixel)) return QPointF(-157.5, 20.5);
    if (!kLower48Area.contains(pixel)) return std::nullopt;
    const QPoint at = pixel - kLower48Area.topLeft();
    // 300 pixels in and 150 down give 95 west and 40 north.
    return QPointF(-std::max(123 - (2 * at.x() - 10) / 21, 69), std::max(50 - at.y() / 15, 25));
}

}  // namespace

CRegionChooserDlg::CRegionChooserDlg(QWidget* parent)
    : Dialog("Choose a State", parent), m_scale(kPictureSize, *this) {
    setWindowFlag(Qt::FramelessWindowHint);
    setCursor(Qt::PointingHandCursor);
    SetContent(kStretch, kNoButtons);
    // Lets the fixed size below hold regardless of the layout's own size hint.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setFixedSize(m_scale.WindowSize());
}

void CRegionChooserDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_scale.Apply(painter);
    QSvgRenderer(QString(":/shell/region_chooser.svg"))
        .render(&painter, QRect(QPoint(), kPictureSize));
}

void CRegionChooserDlg::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<QPointF> place = PlaceAt(m_scale.ToPicture(event->position()));
    // Other buttons and clicks outside the three areas leave the dialog open.
    if (event->button() != Qt::LeftButton || !place) return;
    m_longitude = place->x();
    m_latitude = place->y();
    accept();
}

}  // namespace kest
