/*
 * Turns nested lists of items into Qt box, grid and form layouts. Row and Column share one
 * builder, while grids and forms fill their cells and rows themselves; all of them then tie a
 * label with a mnemonic to the control beside it. C++ builds the inner lists before the outer
 * call, so an inner layout is already full when an outer one searches it for a control. The
 * layouts have no parent until SetLayout or an enclosing layout takes them.
 */
#include "platform/ui/layouts.h"

namespace kest {
namespace {

// T must be exactly QWidget or QLayout, the pointer types in the variant. Null means either
// another kind of content or a stored null pointer.
template <class T>
T* As(const LayoutItem& item) {
    const auto* pointer = std::get_if<T*>(&item.content);
    return pointer ? *pointer : nullptr;
}

// Searches depth first, in layout order. A widget that refuses the focus is replaced by its own
// layout, so a control inside a container is found; a spacer has neither widget nor layout and
// yields null.
QWidget* FirstControl(QWidget* widget, const QLayout* layout) {
    if (widget)
        return widget->focusPolicy() != Qt::NoFocus ? widget
                                                    : FirstControl(nullptr, widget->layout());
    for (int i = 0; layout && i < layout->count(); ++i)
        if (QWidget* control =
                FirstControl(layout->itemAt(i)->widget(), layout->itemAt(i)->layout()))
            return control;
    return nullptr;
}

void LinkLabel(QWidget* widget, const LayoutItem& next) {
    auto* label = qobject_cast<QLabel*>(widget);
    // A buddy that is already set stays, and a text without a mnemonic needs none.
    if (!label || label->buddy() || QKeySequence::mnemonic(label->text()).isEmpty()) return;
    label->setBuddy(FirstControl(As<QWidget>(next), As<QLayout>(next)));
}

void LinkLabels(const LayoutItems& items) {
    for (size_t i = 1; i < items.size(); ++i) LinkLabel(As<QWidget>(items[i - 1]), items[i]);
}

QBoxLayout* Box(QBoxLayout* box, const LayoutItems& items) {
    for (const LayoutItem& item : items) {
        // The order of these tests matters: kStretch still holds the default Space{0}, so its
        // stretch must be tested before the spacing.
        if (auto* widget = As<QWidget>(item))
            box->addWidget(widget, item.stretch);
        else if (auto* layout = As<QLayout>(item))
            box->addLayout(layout, item.stretch);
        else if (item.stretch > 0)
            box->addStretch(item.stretch);
        else if (const auto* space = std::get_if<Space>(&item.content))
            box->addSpacing(space->pixels);
    }
    LinkLabels(items);
    return box;
}

void AddCell(QGridLayout& grid, const LayoutItem& item, int row, int column) {
    if (auto* widget = As<QWidget>(item)) grid.addWidget(widget, row, column);
    if (auto* layout = As<QLayout>(item)) grid.addLayout(layout, row, column);
    // Stretch belongs to the whole column, so a later row that names another share for it replaces
    // the earlier one.
    if (item.stretch > 0) grid.setColumnStretch(column, item.stretch);
}

}  // namespace

LayoutItem::LayoutItem(const QString& text) : LayoutItem(Label(text)) {}

LayoutItem Grow(LayoutItem item, int share) {
    item.stretch = share;
    return item;
}

QBoxLayout* Row(const LayoutItems& items) { return Box(new QHBoxLayout, items); }

QBoxLayout* Column(const LayoutItems& items) { return Box(new QVBoxLayout, items); }

QGridLayout* Grid(const std::vector<LayoutItems>& rows) {
    auto* grid = new QGridLayout;
    for (int row = 0; const LayoutItems& cells : rows) {
        // An empty cell adds nothing but still advances the column, so the cells after it keep
        // their places.
        for (int column = 0; const LayoutItem& cell : cells) AddCell(*grid, cell, row, column++);
        LinkLabels(cells);
        ++row;
    }
    return grid;
}

QFormLayout* Fields(const std::vector<std::pair<QString, LayoutItem>>& rows) {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const auto& [text, item] : rows) {
        QLabel* label = Label(text);
        if (auto* widget = As<QWidget>(item))
            form->addRow(label, widget);
        else
            form->addRow(label, As<QLayout>(item));
        // addRow makes a buddy only for a label that it creates from a text, not for one passed as
        // a widget.
        LinkLabel(label, item);
    }
    return form;
}

QGroupBox* Group(const QString& title, const LayoutItem& content) {
    auto* group = new QGroupBox(title);
    SetLayout(group, content);
    return group;
}

QLabel* Label(const QString& text) {
    auto* label = new QLabel;
    // Set before the text, so that markup in it is shown as typed instead of being detected as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* Paragraph(const QString& text, int columns) {
    QLabel* label = Label(text);
    label->setWordWrap(true);
    label->setMinimumWidth(columns * label->fontMetrics().averageCharWidth());
    return label;
}

QWidget* HorizontalRule() {
    auto* rule = new QFrame;
    rule->setFrameStyle(static_cast<int>(QFrame::HLine) | QFrame::Sunken);
    return rule;
}

// A layout is used as it is; anything else is wrapped in a Column. The parent must not have a
// layout yet, because Qt would keep the old one.
void SetLayout(QWidget* parent, const LayoutItem& content) {
    QLayout* layout = As<QLayout>(content);
    parent->setLayout(layout ? layout : Column({content}));
}

}  // namespace kest
