/*
 * Reads, writes and watches form controls of many kinds through one set of functions, which find
 * out the kind at run time by a chain of casts. A kind without a branch of its own goes through
 * its "text" or "value" property. The two setters raise programIsChanging while they work, and the
 * listeners that OnUserChange connects test it, so a change made by a setter does not come back as
 * one by the user. The flag is shared by all controls, so a handler also stays quiet for a second
 * control that changes as a result.
 */
#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

#include "platform/base/scope_guard.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr int kEditFrameWidth = 14;

/// Some controls signal a change by the program just as they signal one by the user.
bool programIsChanging = false;

void SetComboText(QComboBox& combo, const QString& text) {
    // Without an exact match findText() gives -1, which leaves no entry current. The edit text is
    // set afterwards because changing the index also changes the text of an editable box, so a
    // text that is not in the list still shows.
    combo.setCurrentIndex(combo.findText(text));
    if (combo.isEditable()) combo.setEditText(text);
}

void SetChecked(QAbstractButton& button, bool checked) {
    // Qt refuses to clear the checked button of an exclusive set.
    QButtonGroup* group = button.group();
    // Only clearing needs the group lifted; checking a button lets the group clear the others as
    // usual.
    const bool lift = !checked && group && group->exclusive();
    if (lift) group->setExclusive(false);
    button.setChecked(checked);
    if (lift) group->setExclusive(true);
}

}  // namespace

QString ControlText(const QWidget& control) {
    if (const auto* editor = qobject_cast<const QPlainTextEdit*>(&control))
        return WithCrLf(editor->toPlainText());
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) return combo->currentText();
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) return group->title();
    if (const auto* list = qobject_cast<const QListWidget*>(&control))
        return list->currentItem() ? list->currentItem()->text() : QString();
    return control.property("text").toString();
}

void SetControlText(QWidget& control, const QString& text) {
    const ScopedValue quiet(programIsChanging, true);
    if (auto* editor = qobject_cast<QPlainTextEdit*>(&control)) {
        editor->setPlainText(WithLf(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->setText(text);
        // Otherwise the cursor would stand at the end, and a long text would show its tail instead
        // of its start.
        edit->setCursorPosition(0);
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        SetComboText(*combo, text);
    } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        group->setTitle(text);
    } else if (auto* list = qobject_cast<QListWidget*>(&control)) {
        // When nothing matches, value(0) of the empty list is null, and that leaves no entry
        // current.
        list->setCurrentItem(list->findItems(text, Qt::MatchExactly).value(0));
    } else {
        control.setProperty("text", text);
    }
}

int ControlValue(const QWidget& control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->isChecked();
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) return combo->currentIndex();
    if (const auto* list = qobject_cast<const QListWidget*>(&control)) {
        // A list that gets the focus makes its first row current without selecting it.
        return list->selectedItems().isEmpty() ? -1 : list->currentRow();
    }
    return control.property("value").toInt();
}

void SetControlValue(QWidget& control, int value) {
    const ScopedValue quiet(programIsChanging, true);
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        SetChecked(*button, value != 0);
    else if (auto* combo = qobject_cast<QComboBox*>(&control))
        combo->setCurrentIndex(value);
    else if (auto* list = qobject_cast<QListWidget*>(&control))
        list->setCurrentRow(value);
    else
        control.setProperty("value", value);
}

void OnUserChange(QWidget& control, const std::function<void()>& handler) {
    // The class that declares the signal is deduced from the member pointer, so each call below
    // connects only if the control is of that class. The sender is also the context object, so the
    // connection ends with the control.
    const auto listen = [&]<class Sender, class Signal>(Signal Sender::*signal) {
        if (auto* sender = qobject_cast<Sender*>(&control)) {
            QObject::connect(sender, signal, sender, [handler] {
                if (!programIsChanging) handler();
            });
        }
    };
    listen(&QLineEdit::textEdited);
    // Unlike textEdited or activated, this signal also comes when the program sets the text, as do
    // the selection and value signals below; for these the flag is essential.
    listen(&QPlainTextEdit::textChanged);
    listen(&QAbstractButton::clicked);
    listen(&QComboBox::activated);
    listen(&QListWidget::itemSelectionChanged);
    listen(&QAbstractSlider::valueChanged);
    listen(&QSpinBox::valueChanged);
    // Typing into an editable box is signalled by its inner line edit, so that gets the handler
    // too. The box must already be editable when this runs.
    if (auto* combo = qobject_cast<QComboBox*>(&control); combo && combo->isEditable())
        OnUserChange(*combo->lineEdit(), handler);
}

void FocusControl(QWidget& control) {
    // A page's parent is the stack inside the tab widget, hence the two steps up. The climb goes
    // on to the window, so with nested tabs each enclosing page comes to the front, before the
    // control takes the focus.
    for (QWidget* page = &control; page->parentWidget(); page = page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
            tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    control.setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) edit->selectAll();
}

void SetWidthInDigits(QWidget& edit, int digits) {
    edit.setFixedWidth(edit.fontMetrics().horizontalAdvance(QString(digits, '0')) +
                       kEditFrameWidth);
}

}  // namespace kest
