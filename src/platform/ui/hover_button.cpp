#include "platform/ui/hover_button.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "platform/ui/flat_look.h"

namespace kest {
namespace {

constexpr QSize kPadding(16, 8);
constexpr int kFocusInset = 2;

FlatState StateOf(const QPushButton& button) {
    if (!button.isEnabled()) return FlatState::Disabled;
    if (button.isDown() || button.isChecked()) return FlatState::Pressed;
    return button.underMouse() ? FlatState::Hot : FlatState::Normal;
}

}  // namespace

CHoverButton::CHoverButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAttribute(Qt::WA_Hover);
}

QSize CHoverButton::sizeHint() const {
    return fontMetrics().size(Qt::TextShowMnemonic, text()) + kPadding;
}

void CHoverButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const FlatState state = StateOf(*this);
    const QColor highlight = palette().color(QPalette::Highlight);
    if (state == FlatState::Pressed) {
        DrawFlatRect(painter, rect(), highlight, FlatPressedFill(palette()));
    } else if (state == FlatState::Hot) {
        DrawFlatRect(painter, rect(), highlight, TransformColour(highlight, 80, -66));
    } else {
        DrawFlatRect(painter, rect(),
                     palette().color(hasFocus() || isDefault() ? QPalette::Shadow : QPalette::Dark),
                     TransformColour(palette().color(QPalette::Button), 15, 0));
    }

    painter.setPen(FlatTextColour(palette(), state));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect.adjust(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace kest
