/*
 * Draws the picture of one legend category and names the cell under the mouse. Load replaces
 * picture and names together; mouse moves are turned into a cell index, and a repaint frames that
 * cell and writes its name below. Cells are numbered row by row from 0, with -1 for none. Geometry
 * other than the widget's size is relative to kOrigin, so mouse positions and painting both shift
 * by it.
 */
#include "shell/help/legend_picture.h"

#include <array>
#include <span>
#include <utility>

#include <QMouseEvent>
#include <QPainter>

#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr QSize kWidgetSize(300, 224);
constexpr QSize kPictureSize(192, 179);
constexpr QSize kCellSize(56, 31);
constexpr QSize kCellPitch(68, 37);
constexpr int kColumns = 3;
// Starts left of the picture and is wider than it, to give long names room. With the origin added
// it spans x from 24 to 276, inside the widget's 300.
constexpr QRect kNameStrip(-30, 184, 252, 18);
constexpr QRect kNoticeStrip(0, 90, 192, 18);
constexpr QColor kGround(192, 192, 192);
constexpr QColor kInk(222, 0, 0);

/// The last pixel that counts for each column and row: a cell reaches halfway into the gaps.
constexpr std::array kColumnEnds = {61, 128, 192};
constexpr std::array kRowEnds = {33, 70, 107, 144, 178};

// Finds the first end that is not below the offset. For the columns, 61 gives 0, 62 gives 1, and
// 193 lies past the last end and gives -1, as does a negative offset.
int IndexAt(int offset, std::span<const int> ends) {
    const auto end = std::ranges::lower_bound(ends, offset);
    return offset < 0 || end == ends.end() ? -1 : static_cast<int>(end - ends.begin());
}

// Cell 7 is column 1 of row 2, so its corner lies at (68, 74).
QRect CellRect(int cell) {
    return {QPoint(cell % kColumns * kCellPitch.width(), cell / kColumns * kCellPitch.height()),
            kCellSize};
}

}  // namespace

CLegendPicture::CLegendPicture() {
    setFixedSize(kWidgetSize);
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
    setFont(QFont("Liberation Serif", 10));
}

void CLegendPicture::Load(const Path& picture, const QStringList& names) {
    m_image.LoadFile(FromPath(picture), kPictureSize, 8);
    m_names = names;
    // The old index would point into the new names, so nothing is marked until the mouse moves
    // again.
    m_hotCell = -1;
    update();
}

void CLegendPicture::mouseMoveEvent(QMouseEvent* event) {
    const QPoint offset = event->pos() - kOrigin;
    const int column = IndexAt(offset.x(), kColumnEnds);
    const int row = IndexAt(offset.y(), kRowEnds);
    SetHotCell(column < 0 || row < 0 ? -1 : row * kColumns + column);
}

void CLegendPicture::SetHotCell(int cell) {
    // Repaints only when the cell changes, not at each movement within it.
    if (std::exchange(m_hotCell, cell) != cell) update();
}

void CLegendPicture::paintEvent(QPaintEvent*) {
    constexpr int kCentred = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;
    QPainter painter(this);
    painter.fillRect(rect(), kGround);
    painter.translate(kOrigin);
    painter.setPen(kInk);
    if (!m_image.IsLoaded())
        return painter.drawText(kNoticeStrip, kCentred, "Legend could not be located");

    QRegion cells;
    // The picture is clipped to the cells that have names, so symbols without one and the gaps
    // between cells stay in the ground colour.
    for (int cell = 0; cell < m_names.size(); ++cell) cells += CellRect(cell);
    painter.setClipRegion(cells);
    m_image.Draw(painter, 0, 0);
    // The name strip lies below the cells and would be cut away if the clip stayed on.
    painter.setClipping(false);

    // The hot cell may be one without a name; GetHotName is then empty and no frame is drawn.
    if (const QString name = GetHotName(); !name.isEmpty()) {
        painter.drawText(kNameStrip, kCentred, name);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
        // reduced to keep the frame within the cell.
        painter.drawRect(CellRect(m_hotCell).adjusted(0, 0, -1, -1));
    }
}

}  // namespace kest
