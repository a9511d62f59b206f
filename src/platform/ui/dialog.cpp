#include "platform/ui/dialog.h"

#include <QLayout>
#include <QScreen>
#include <algorithm>

#include "platform/services/prompts.h"
#include "platform/ui/screen_fit.h"

namespace kest {

Dialog::Dialog(const QString& caption, QWidget* parent)
    : QDialog(parent), Form(static_cast<QWidget&>(*this)), m_buttons(new QDialogButtonBox(this)) {
    setWindowTitle(caption);
    m_buttons->hide();
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool Dialog::DoModal() { return RunModal(*this) == Accepted; }

void Dialog::setVisible(bool visible) {
    if (visible && !isVisible()) {
        UpdateControls();
        OnInitDialog();
        if (!testAttribute(Qt::WA_Resized)) FitWrappedText();
        FitToScreen(*this);
    }
    QDialog::setVisible(visible);
    // Qt places a dialog by its parent reckoning with one side of the frame only, so that one as
    // wide as the screen would stand out past its right edge.
    if (visible && screen()) {
        const QRect room = screen()->availableGeometry();
        const QRect placed = frameGeometry();
        if (!room.contains(placed) && placed.width() <= room.width() &&
            placed.height() <= room.height()) {
            move(std::clamp(placed.x(), room.left(), room.right() + 1 - placed.width()),
                 std::clamp(placed.y(), room.top(), room.bottom() + 1 - placed.height()));
        }
    }
}

void Dialog::FitWrappedText() {
    // Qt fits a window that it sizes itself into two thirds of the screen, and the minimum height
    // that stops it there ignores text that wraps. On a small or highly scaled screen paragraphs
    // would overlap, so they get the height that they need at the width chosen.
    adjustSize();
    if (layout() && layout()->hasHeightForWidth())
        resize(width(), std::max(height(), layout()->totalHeightForWidth(width())));
}

void Dialog::accept() {
    if (UpdateFields() && OnOK()) QDialog::accept();
}

void Dialog::reject() {
    if (OnCancel()) QDialog::reject();
}

void Dialog::SetContent(const LayoutItem& content, QDialogButtonBox::StandardButtons buttons) {
    m_buttons->setStandardButtons(buttons);
    SetLayout(this, Column({Grow(content), m_buttons}));
    for (QAbstractButton* button : m_buttons->buttons()) {
        const QDialogButtonBox::ButtonRole role = m_buttons->buttonRole(button);
        if (role == QDialogButtonBox::AcceptRole)
            static_cast<QPushButton*>(WithId(kIdOk, button))->setDefault(true);
        if (role == QDialogButtonBox::RejectRole) WithId(kIdCancel, button);
    }
    m_buttons->setHidden(m_buttons->buttons().isEmpty());
    OrderTabsByLayout(*this);
}

QPushButton* Dialog::AddButton(int id, const QString& text, const std::function<void()>& onClick) {
    QPushButton* button = Button(id, text, onClick);
    // This role stands apart on the left; most styles put an action between OK and Cancel.
    m_buttons->addButton(button, QDialogButtonBox::ResetRole);
    m_buttons->show();
    return button;
}

}  // namespace kest
