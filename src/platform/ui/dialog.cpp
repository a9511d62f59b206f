#include "platform/ui/dialog.h"

#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/services/prompts.h"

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
        FitScreen();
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

void Dialog::FitScreen() {
    // At 200 %, or on a small screen, a dialog can need more room than the screen has; its lower
    // part, with OK and Cancel, would lie beyond the edge. Then its content scrolls above the
    // buttons instead. A dialog that fits is left exactly as it is.
    if (!screen() || !layout()) return;
    // The frame that the window system draws around it, where the window system tells it early.
    create();
    const QMargins frame = windowHandle()->frameMargins();
    const QSize room = screen()->availableGeometry().size() -
                       QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    QSize wanted = size().expandedTo(minimumSizeHint());
    if (wanted.width() <= room.width() && wanted.height() <= room.height()) return;
    // Room for the one scroll bar, so that the other direction need not scroll as well.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (wanted.height() > room.height()) wanted.rwidth() += bar;
    if (wanted.width() > room.width()) wanted.rheight() += bar;
    ScrollContent();
    resize(wanted.boundedTo(room));
}

void Dialog::ScrollContent() {
    auto* column = qobject_cast<QBoxLayout*>(layout());
    if (m_scrolls || !column || column->count() != 2) return;
    m_scrolls = true;

    // Moving the controls to another parent would put them last in the order of Tab.
    std::vector<QWidget*> tabs;
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain())
        tabs.push_back(next);

    QLayoutItem* item = column->takeAt(0);
    QWidget* content = item->widget();
    if (!item->widget() && !item->layout()) {
        column->insertItem(0, item);
        return;
    }
    if (QLayout* inner = item->layout()) {
        // Around a widget's own layout the style would put margins that the dialog has already.
        const QMargins margins = inner->contentsMargins();
        inner->setParent(nullptr);
        content = new QWidget;
        content->setLayout(inner);
        inner->setContentsMargins(margins);
    } else {
        delete item;  // the item that held the widget, not the widget
    }
    auto* area = new QScrollArea;
    area->setObjectName("content scroller");
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    column->insertWidget(0, area, 1);

    for (size_t i = 1; i < tabs.size(); ++i) setTabOrder(tabs[i - 1], tabs[i]);
    column->activate();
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
