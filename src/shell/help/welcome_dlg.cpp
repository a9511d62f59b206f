/*
 * Paints the start screen as one picture and turns clicks and keys into a choice that the caller
 * reads from the public members. Coordinates here are in units of the 640 by 480 picture, and
 * m_scale converts between them and the window. A released left button passes the hot areas and
 * reaches OnClick, which closes the dialog, flips the box or gives Select an item number, as the
 * arrow keys also do. State changes end in a repaint, where paintEvent draws the marker and tick
 * afresh.
 */
#include "shell/help/welcome_dlg.h"

#include <algorithm>
#include <iterator>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>

namespace kest {
namespace {

constexpr QSize kPictureSize(640, 480);
constexpr QRect kHotAreas[] = {{20, 20, 600, 316}, {20, 336, 290, 80}, {170, 416, 450, 35}};
constexpr QPoint kDemoListCorner(316, 345);
constexpr QRect kBanner(96, 218, 464, 26);
constexpr QRectF kCheckMark(194, 440, 9, 9);
constexpr int kMarkerLeft = 76;
constexpr int kMarkerSize = 5;
constexpr QColor kInk(0x1F, 0x3D, 0x2B);

// Where a click counts: all of these are exclusive.
constexpr int kItemsLeft = 50;
constexpr int kButtonsLeft = 500;
constexpr int kGoBottom = 88;
constexpr int kExitBottom = 160;
constexpr QPoint kBoxCorner(170, 424);

/// In the order of WelcomeItem.
constexpr struct {
    // Rows between two bands, such as 190, belong to no item.
    int top;
    int bottom;  ///< Inclusive.
    int bulletY;
} kItems[] = {{50, 99, 83},    {100, 138, 119}, {139, 187, 155}, {200, 244, 227},
              {245, 301, 263}, {302, 337, 317}, {338, 369, 353}, {370, 411, 389}};

void DrawBanner(QPainter& painter) {
    painter.setPen(QColor(0xC9, 0xA2, 0x3F));
    painter.setBrush(QColor(0xFB, 0xE9, 0xB0));
    painter.drawRoundedRect(QRectF(kBanner).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    QFont font("Liberation Sans");
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(kInk);
    // The text box is 4 units shorter than the banner, so the centred line stands 2 units higher.
    painter.drawText(kBanner.adjusted(6, 0, 0, -4), Qt::AlignVCenter,
                     "Add detailed maps of whole states to your map collection");
}

}  // namespace

CWelcomeDlg::CWelcomeDlg(QWidget* parent)
    : Dialog("Welcome to KEST!", parent), m_scale(kPictureSize, *this) {
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(m_scale.WindowSize());
    setFocusPolicy(Qt::StrongFocus);
    // The entries must keep this order, because m_nDemo later serves as an index to the demo
    // files.
    QComboBox* demos =
        DropList(kIdDemo, {"U.S. National Parks", "How to add photos and notes"}, m_nDemo);
    m_scale.Place(*demos, kDemoListCorner);
    // The screen is a light picture whatever the desktop's colours, and so is its one control,
    // open or closed: the list that drops down takes the colours of the desktop's menus, not
    // those of the box.
    const QPalette light = demos->style()->standardPalette();
    demos->setPalette(light);
    demos->view()->setPalette(light);
    // Picking a demo also moves the marker to its item, so that Go opens it.
    OnChange({kIdDemo}, [this] { Select(static_cast<int>(WelcomeItem::kDemoMap)); });
}

void CWelcomeDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_scale.Apply(painter);
    // The picture covers the whole area, so it has to be drawn before the banner, tick and marker.
    QSvgRenderer(QString(":/shell/welcome.svg")).render(&painter, QRect(QPoint(), kPictureSize));
    if (m_bBanner) DrawBanner(painter);

    painter.setPen(QPen(kInk, 1.6));
    if (m_bShowAtStart) {
        painter.drawLine(kCheckMark.topLeft(), kCheckMark.bottomRight());
        painter.drawLine(kCheckMark.topRight(), kCheckMark.bottomLeft());
    }
    // Items count from 1 and the table from 0: kLastMap is 3 and takes kItems[2], with its bullet
    // at 155.
    const int bulletY = kItems[static_cast<int>(m_item) - 1].bulletY;
    painter.setBrush(kInk);
    painter.drawEllipse(QRectF(kMarkerLeft, bulletY - 2, kMarkerSize, kMarkerSize));
}

void CWelcomeDlg::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = m_scale.ToPicture(event->position());
    const auto isHit = [point](const QRect& area) { return area.contains(point); };
    if (event->button() == Qt::LeftButton && std::ranges::any_of(kHotAreas, isHit)) OnClick(point);
}

// The first match wins, so the order counts: x 510 is Go at y 80, Exit at y 100 and, at y 200,
// falls through to item 4.
void CWelcomeDlg::OnClick(QPoint point) {
    if (point.x() > kButtonsLeft && point.y() < kGoBottom) return accept();
    if (point.x() > kButtonsLeft && point.y() < kExitBottom) return reject();
    if (point.x() > kBoxCorner.x() && point.y() > kBoxCorner.y()) return ToggleShowAtStart();
    if (point.x() <= kItemsLeft) return;
    for (int i = 0; i < std::ssize(kItems); ++i)
        if (point.y() >= kItems[i].top && point.y() <= kItems[i].bottom) Select(i + 1);
}

void CWelcomeDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        return Select(static_cast<int>(m_item) - 1);
    case Qt::Key_Down:
        return Select(static_cast<int>(m_item) + 1);
    case Qt::Key_Space:
        return ToggleShowAtStart();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return accept();
    default:
        Dialog::keyPressEvent(event);
    }
}

void CWelcomeDlg::Select(int item) {
    // Stops at both ends instead of wrapping: Up on item 1 asks for 0 and stays at 1. paintEvent
    // relies on this range when it indexes kItems.
    m_item = static_cast<WelcomeItem>(std::clamp<int>(item, 1, std::size(kItems)));
    update();
}

void CWelcomeDlg::ToggleShowAtStart() {
    m_bShowAtStart = !m_bShowAtStart;
    update();
}

}  // namespace kest
