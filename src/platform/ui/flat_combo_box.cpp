/*
 * Paints a combo box flat, with its own frame, drop button and text, while the style still
 * supplies the geometry and the list. Each paint works out the state afresh from the widget, so no
 * state is stored that could go stale.
 */
#include "platform/ui/flat_combo_box.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

#include "platform/ui/flat_look.h"

namespace kest {
namespace {

constexpr int kVisibleItems = 7;
constexpr int kTextIndent = 4;

/// Some styles open a menu over the box, which ignores the limit on visible entries.
class DropDownStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, result);
    }
};

}  // namespace

CFlatComboBox::CFlatComboBox(QWidget* parent) : QComboBox(parent) {
    auto* dropDown = new DropDownStyle;
    // setStyle() does not take ownership, so the box becomes the parent that deletes the style.
    dropDown->setParent(this);
    setStyle(dropDown);
    // Makes Qt repaint when the mouse enters or leaves, which the Hot state depends on.
    setAttribute(Qt::WA_Hover);
    setMaxVisibleItems(kVisibleItems);
}

void CFlatComboBox::paintEvent(QPaintEvent*) {
    // The order decides: a disabled box never lights up, and an open list counts as pressed
    // wherever the mouse is.
    const FlatState state = !isEnabled()          ? FlatState::Disabled
                            : view()->isVisible() ? FlatState::Pressed
                            : underMouse()        ? FlatState::Hot
                                                  : FlatState::Normal;
    // The focus lights the frame only; the button keeps the colours of its state.
    const bool lit = state == FlatState::Hot || state == FlatState::Pressed || hasFocus();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QRect button = rect();
    button.setLeft(
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).x());

    QPainter painter(this);
    DrawFlatRect(painter, rect(), palette().color(lit ? QPalette::Highlight : QPalette::Dark),
                 palette().color(isEnabled() ? QPalette::Base : QPalette::Button));
    DrawDropButton(painter, button, palette(), state);
    // An editable box has a line edit on top that draws the text itself.
    if (isEditable()) return;

    const QRect field(kTextIndent, 0, button.left() - kTextIndent, height());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(field, Qt::AlignVCenter,
                     fontMetrics().elidedText(currentText(), Qt::ElideRight, field.width()));
}

}  // namespace kest
