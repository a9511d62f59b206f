#include "platform/ui/screen_fit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>
#include <QWizard>
#include <vector>

namespace kest {
namespace {

/// The widgets that take the keyboard after `window`, in the order of Tab.
std::vector<QWidget*> TabOrder(QWidget& window) {
    std::vector<QWidget*> tabs;
    for (QWidget* next = window.nextInFocusChain(); next != &window;
         next = next->nextInFocusChain())
        tabs.push_back(next);
    return tabs;
}

void RestoreTabOrder(const std::vector<QWidget*>& tabs) {
    for (size_t i = 1; i < tabs.size(); ++i) QWidget::setTabOrder(tabs[i - 1], tabs[i]);
}

/// A layout or a widget taken out of its place, as one widget.
QWidget* AsWidget(QLayoutItem* content) {
    QWidget* widget = content->widget();
    if (QLayout* inner = content->layout()) {
        // Around a widget's own layout the style would put margins that the window has already.
        const QMargins margins = inner->contentsMargins();
        inner->setParent(nullptr);
        widget = new QWidget;
        widget->setLayout(inner);
        inner->setContentsMargins(margins);
    } else {
        delete content;  // the item that held the widget, not the widget
    }
    return widget;
}

QScrollArea* Scroller(QWidget* content) {
    auto* area = new QScrollArea;
    area->setObjectName("content scroller");
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

/// A dialog of content above a row of buttons: the content scrolls.
void ScrollContentAboveButtons(QDialog& dialog) {
    auto* column = qobject_cast<QBoxLayout*>(dialog.layout());
    if (!column || column->count() != 2 || dialog.findChild<QScrollArea*>("content scroller"))
        return;
    QLayoutItem* item = column->itemAt(0);
    if (!item->widget() && !item->layout()) return;
    column->takeAt(0);
    QScrollArea* area = Scroller(AsWidget(item));
    column->insertWidget(0, area, 1);
    if (dialog.isVisible()) area->show();
}

/// A wizard keeps its header and buttons: what each page lays out scrolls within the page.
void ScrollPages(QWizard& wizard) {
    for (const int id : wizard.pageIds()) {
        QWizardPage* page = wizard.page(id);
        if (!page->layout() || page->findChild<QScrollArea*>("content scroller")) continue;
        auto* inside = new QWidget;
        inside->setLayout(page->layout());  // takes it, with its controls, from the page
        QScrollArea* area = Scroller(inside);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins({});
        column->addWidget(area);
        if (page->isVisible()) area->show();
    }
    // The wizard reckons its least size from its pages only when it lays itself out again.
    wizard.setTitleFormat(wizard.titleFormat());
}

}  // namespace

void FitToScreen(QDialog& dialog) {
    if (!dialog.screen()) return;
    // The frame that the window system draws around it, where the window system tells it early.
    dialog.winId();
    const QMargins frame = dialog.windowHandle()->frameMargins();
    const QSize room = dialog.screen()->availableGeometry().size() -
                       QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    QSize wanted = dialog.size().expandedTo(dialog.minimumSizeHint());
    if (wanted.width() <= room.width() && wanted.height() <= room.height()) return;

    // Room for the one scroll bar, so that the other direction need not scroll as well.
    const int bar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (wanted.height() > room.height()) wanted.rwidth() += bar;
    if (wanted.width() > room.width()) wanted.rheight() += bar;
    // Moving the controls to another parent would put them last in the order of Tab, and take
    // the keyboard from the field that the dialog gave it to, so that what the user typed first
    // went nowhere.
    const std::vector<QWidget*> tabs = TabOrder(dialog);
    const QPointer<QWidget> focused = dialog.focusWidget();
    if (auto* wizard = qobject_cast<QWizard*>(&dialog))
        ScrollPages(*wizard);
    else
        ScrollContentAboveButtons(dialog);
    RestoreTabOrder(tabs);
    if (focused) focused->setFocus();
    if (dialog.layout()) dialog.layout()->activate();
    dialog.resize(wanted.boundedTo(room));
}

DialogScreenFit::DialogScreenFit() { qApp->installEventFilter(this); }

DialogScreenFit::~DialogScreenFit() { qApp->removeEventFilter(this); }

bool DialogScreenFit::eventFilter(QObject* watched, QEvent* event) {
    // A window's own show event comes before the window system maps it, and before a dialog
    // places itself by its size.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && !event->spontaneous()) FitToScreen(*dialog);
    }
    return false;
}

}  // namespace kest
