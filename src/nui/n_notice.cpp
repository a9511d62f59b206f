/*
 * Keeps a warning label along the bottom edge of its parent. An event filter on the parent sees
 * each resize and calls Place, which works out the position anew from the parent's size and
 * margin.
 */
#include "nui/n_notice.h"

#include <QEvent>
#include <QLayout>
#include <algorithm>

#include "nui/n_control.h"
#include "platform/ui/controls.h"

namespace kest {
namespace {

constexpr int kLeft = 5;
constexpr int kHeight = 15;

}  // namespace

NNotice::NNotice(QWidget* parent, int id)
    : QLabel("*Values in red must be corrected to proceed", parent) {
    WithId(id, this);
    NLabel(this).SetTextColor(ncolor::kRed);
    hide();
    Place();
    parent->installEventFilter(this);
}

bool NNotice::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize) Place();
    // False lets the parent go on to handle its own event.
    return false;
}

int NNotice::Inset() const {
    const QLayout* layout = parentWidget()->layout();
    return layout ? layout->contentsMargins().left() : kLeft;
}

int NNotice::Room() const { return height() + Inset(); }

void NNotice::Place() {
    const QSize room = parentWidget()->size();
    const int inset = Inset();
    const int height = std::max(kHeight, sizeHint().height());
    // In a parent of 300 x 200 with inset 5 and height 15 this gives x 5, y 180 and width 290.
    setGeometry(inset, room.height() - height - inset, room.width() - 2 * inset, height);
}

}  // namespace kest
