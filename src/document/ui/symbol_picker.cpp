/*
 * Draws a grid of symbols and lets the user pick one by mouse or arrow keys. The choice lives in
 * the caller's variable, which Pick writes directly, so there is no result to fetch afterwards.
 * Both kinds of input are turned into a column and a row for Pick, which limits them and repaints.
 */
#include "document/ui/symbol_picker.h"

#include <algorithm>

#include <QKeyEvent>
#include <QPainter>

#include "document/styles/kest_style_table.h"
#include "document/ui/style_preview.h"

namespace kest {
namespace {

constexpr int kColumns = 8;
constexpr int kRows = CSymbolPicker::kLibrarySize / kColumns;
constexpr int kCellSize = 40;
constexpr int kGap = 8;
constexpr int kPitch = kCellSize + kGap;

}  // namespace

CSymbolPicker::CSymbolPicker(int& cell) : m_cell(cell) {
    // The last column and row need no gap after them: 8 * 48 - 8 = 376 by 2 * 48 - 8 = 88 pixels.
    setFixedSize(kColumns * kPitch - kGap, kRows * kPitch - kGap);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName("Icon");
}

void CSymbolPicker::ShowLibrary(int library, ColorRef color) {
    m_library = library;
    m_color = color;
    update();
}

void CSymbolPicker::paintEvent(QPaintEvent*) {
    const CSymbolImageList& pictures = GetStyleTable().m_imgSymbols;
    QPainter painter(this);
    for (int i = 0; i < kLibrarySize; ++i) {
        const QRect cell(i % kColumns * kPitch, i / kColumns * kPitch, kCellSize, kCellSize);
        const bool picked = i + 1 == m_cell;
        const QColor pickedGround =
            hasFocus() ? palette().highlight().color().lighter() : Qt::white;
        painter.fillRect(cell, picked ? pickedGround : kPreviewGround);
        // Symbol numbers run on through the libraries from 1: library 1 with i = 3 gives 16 + 3 +
        // 1 = 20.
        pictures.Draw(painter, cell.x() + kCellSize / 2, cell.y() + kCellSize / 2,
                      pictures.FindSymbol(m_library * kLibrarySize + i + 1), {0, 0, 0, m_color});
        if (picked) DrawPreviewFrame(painter, cell);
    }
}

void CSymbolPicker::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Half of each gap belongs to the cell on either side: x = 43 still gives column 0, and x = 44
    // gives column 1.
    Pick((event->pos().x() + kGap / 2) / kPitch, (event->pos().y() + kGap / 2) / kPitch);
}

void CSymbolPicker::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const int across = (key == Qt::Key_Right) - (key == Qt::Key_Left);
    const int down = (key == Qt::Key_Down) - (key == Qt::Key_Up);
    // Other keys go to the base class, which passes them on to the parent, so Enter and Escape
    // still reach the dialog.
    if (across == 0 && down == 0) return QWidget::keyPressEvent(event);
    Pick((m_cell - 1) % kColumns + across, (m_cell - 1) / kColumns + down);
}

void CSymbolPicker::Pick(int column, int row) {
    // Clamping stops at the edges instead of wrapping: Right on cell 8 asks for column 8, gets 7
    // and stays on 8. It also brings a cell from beyond the library back: Left on 20 asks for
    // column 2, row 2, and gets 2 + 8 + 1 = 11.
    m_cell = std::clamp(column, 0, kColumns - 1) + kColumns * std::clamp(row, 0, kRows - 1) + 1;
    update();
}

}  // namespace kest
