/*
 * Draws a button with the current colour and lets the user replace it from a menu. A click builds
 * the palette afresh as a grid of swatches inside that menu, with an entry for the full colour
 * dialog below. Both ways put their result in one local colour, which is stored and announced only
 * if it has become valid, so cancelling changes nothing.
 */
#include "platform/ui/colour_picker.h"

#include <iterator>

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

#include "platform/services/prompts.h"
#include "platform/ui/flat_look.h"

namespace kest {
namespace {

constexpr int kArrowWidth = 15;
constexpr int kSwatchSize = 14;
constexpr int kSwatchInset = 4;

/// Each column of the palette is one of these, from dark to light; the first runs black to white.
constexpr QRgb kHues[] = {0x808080, 0xFF0000, 0xFF8000, 0xFFFF00,
                          0x00C000, 0x00C0C0, 0x0000FF, 0xC000C0};
constexpr int kShadePercents[] = {-60, -30, 0, 40, 75};

QColor PaletteColour(int row, int column) {
    constexpr int kLastRow = std::size(kShadePercents) - 1;
    if (column == 0) {
        // With five rows the greys are 0, 63, 127, 191 and 255, so the column ends in pure white.
        const int grey = 255 * row / kLastRow;
        return {grey, grey, grey};
    }
    const int percent = kShadePercents[row];
    return percent == 0 ? QColor(kHues[column]) : TransformColour(kHues[column], percent, 0);
}

QToolButton* MakeSwatch(const QColor& colour, bool current) {
    QPixmap picture(kSwatchSize, kSwatchSize);
    {
        // The inner scope ends the painter before the pixmap is made into an icon.
        QPainter painter(&picture);
        DrawFlatRect(painter, picture.rect(), Qt::darkGray, colour);
    }
    auto* swatch = new QToolButton;
    swatch->setIcon(picture);
    swatch->setAutoRaise(true);
    swatch->setCheckable(true);
    swatch->setChecked(current);
    swatch->setAccessibleName(colour.name());
    return swatch;
}

}  // namespace

CColourPicker::CColourPicker(QWidget* parent) : QAbstractButton(parent) {
    // The hover attribute repaints the button when the mouse enters or leaves, which the hot state
    // in paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { DropPalette(); });
}

void CColourPicker::SetColour(const QColor& colour) {
    m_colour = colour;
    update();
}

QSize CColourPicker::sizeHint() const {
    return {3 * kArrowWidth, fontMetrics().height() + 2 * kSwatchInset};
}

void CColourPicker::paintEvent(QPaintEvent*) {
    const FlatState state = !isEnabled()   ? FlatState::Disabled
                            : isDown()     ? FlatState::Pressed
                            : underMouse() ? FlatState::Hot
                                           : FlatState::Normal;
    const bool lit = hasFocus() || state == FlatState::Hot;
    QPainter painter(this);
    DrawFlatRect(painter, rect(), palette().color(lit ? QPalette::Highlight : QPalette::Dark),
                 palette().color(QPalette::Button));
    // At the hinted width of 45 this rectangle covers x from 4 to 26, and the arrow button starts
    // at 30.
    DrawFlatRect(
        painter,
        rect().adjusted(kSwatchInset, kSwatchInset, 1 - kArrowWidth - kSwatchInset, -kSwatchInset),
        palette().color(QPalette::Dark),
        isEnabled() ? m_colour : palette().color(QPalette::Button));
    DrawDropButton(painter, {width() - kArrowWidth, 0, kArrowWidth, height()}, palette(), state);
}

void CColourPicker::DropPalette() {
    QMenu menu(this);
    QColor chosen;
    auto* swatches = new QWidget;
    auto* grid = new QGridLayout(swatches);
    grid->setSpacing(0);
    grid->setContentsMargins(2, 2, 2, 2);
    for (int row = 0; row < std::ssize(kShadePercents); ++row) {
        for (int column = 0; column < std::ssize(kHues); ++column) {
            const QColor colour = PaletteColour(row, column);
            QToolButton* swatch = MakeSwatch(colour, colour == m_colour);
            // A swatch is a widget and triggers no menu action, so its click hands over the colour
            // through `chosen` and closes the menu itself. `colour` is captured by value because
            // it ends with each round of the loop, while `chosen` and `menu` outlive the
            // connection's use.
            connect(swatch, &QToolButton::clicked, &menu, [&, colour] {
                chosen = colour;
                menu.close();
            });
            grid->addWidget(swatch, row, column);
        }
    }
    auto* entry = new QWidgetAction(&menu);
    entry->setDefaultWidget(swatches);
    menu.addAction(entry);
    const QAction* more = menu.addAction("More Colors...");

    if (RunMenu(menu, mapToGlobal(QPoint(0, height()))) == more) {
        QColorDialog dialog(m_colour, this);
        if (RunModal(dialog) == QDialog::Accepted) chosen = dialog.currentColor();
    }
    // A default QColor is invalid, so `chosen` is still invalid here if the menu or the dialog was
    // cancelled.
    if (chosen.isValid()) Choose(chosen);
}

void CColourPicker::Choose(const QColor& colour) {
    // The colour is stored before the callback runs, so GetColour already returns the new one
    // there.
    SetColour(colour);
    if (m_onColourChosen) m_onColourChosen();
}

}  // namespace kest
