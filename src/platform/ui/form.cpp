#include "platform/ui/form.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/base/number_text.h"
#include "platform/services/prompts.h"

namespace kest {
namespace {

constexpr int kFewestIntDigits = 3;
constexpr int kRealDigits = 9;
constexpr int kSignificantDigits = 15;

/// Without an exponent, and without the noise in the last binary digits.
QString RealText(double value) {
    const double rounded = QString::number(value, 'g', kSignificantDigits).toDouble();
    return QString::number(rounded, 'f', QLocale::FloatingPointShortest);
}

std::optional<int64_t> IntIn(const QLineEdit* edit) {
    return ParseInt<int64_t>(edit->text().toStdString());
}

std::optional<double> RealIn(const QLineEdit* edit) {
    return ParseDouble(edit->text().toStdString());
}

bool UserCanChange(const QWidget& control) {
    return control.isEnabled() && !control.property("readOnly").toBool();
}

bool Holds(QLayoutItem* item, const QWidget& control) {
    if (!item) return false;
    if (const QWidget* widget = item->widget())
        return widget == &control || widget->isAncestorOf(&control);
    QLayout* layout = item->layout();
    for (int i = 0; layout && i < layout->count(); ++i)
        if (Holds(layout->itemAt(i), control)) return true;
    return false;
}

/// The label of the form row that holds `control`, without its mnemonic; empty if none.
QString RowLabel(const QWidget& control) {
    for (const QFormLayout* form : control.window()->findChildren<QFormLayout*>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            if (!Holds(form->itemAt(row, QFormLayout::FieldRole), control)) continue;
            QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole);
            const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
            return label ? QString(label->text()).remove(u'&') : QString();
        }
    }
    return {};
}

/// A row of several boxes, or a long dialog, would leave the user guessing which entry is meant.
QString NameField(const QWidget& control, const QString& complaint) {
    const QString label = RowLabel(control);
    return label.isEmpty() ? complaint : label + ": " + complaint;
}

bool RefuseEntry(QWidget& control, const QString& message, const QString& caption) {
    ShowWarning(message, caption);
    FocusControl(control);
    return false;
}

void CollectTabStops(QWidget* widget, const QLayout* layout, std::vector<QWidget*>& stops) {
    if (widget) {
        if (widget->focusPolicy() & Qt::TabFocus) return stops.push_back(widget);
        layout = widget->layout();
    }
    for (int i = 0; layout && i < layout->count(); ++i)
        CollectTabStops(layout->itemAt(i)->widget(), layout->itemAt(i)->layout(), stops);
}

}  // namespace

void Form::UpdateControls() {
    for (const Binding& binding : m_bindings) binding.toControl();
}

bool Form::UpdateFields() {
    std::vector<const Binding*> accepted;
    for (const Binding& binding : m_bindings) {
        const auto complaint = binding.check ? binding.check() : std::nullopt;
        if (!complaint)
            accepted.push_back(&binding);
        else if (UserCanChange(*binding.control))
            return RefuseEntry(*binding.control, NameField(*binding.control, *complaint),
                               kDefaultCaption);
    }
    for (const Binding* binding : accepted)
        if (binding->toField) binding->toField();
    return true;
}

bool Form::Refuse(int id, const QString& message, const QString& caption) {
    return RefuseEntry(Find(id), message, caption);
}

QLineEdit* Form::TextEdit(int id, QString& field, int maxChars) {
    auto* edit = Make<QLineEdit>(id);
    BindText(edit, field, maxChars);
    return edit;
}

QLineEdit* Form::ReadOnlyEdit(int id, QString& field) {
    QLineEdit* edit = TextEdit(id, field);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    QPalette palette;
    palette.setBrush(QPalette::Base, palette.window());
    edit->setPalette(palette);
    return edit;
}

QPlainTextEdit* Form::MultilineEdit(int id, QString& field, int maxChars) {
    auto* editor = Make<QPlainTextEdit>(id);
    editor->setTabChangesFocus(true);
    BindText(editor, field, maxChars);
    return editor;
}

QLineEdit* Form::IntEdit(int id, IntField field, int64_t min, int64_t max) {
    auto* edit = Make<QLineEdit>(id);
    const auto digits = std::max(QString::number(min).size(), QString::number(max).size());
    SetWidthInDigits(*edit, std::max(kFewestIntDigits, static_cast<int>(digits)));
    const auto check = [=]() -> std::optional<QString> {
        const auto value = IntIn(edit);
        if (!value) return "Please enter an integer.";
        if (*value >= min && *value <= max) return std::nullopt;
        return QString("Please enter an integer between %1 and %2.").arg(min).arg(max);
    };
    Bind(
        edit, [=] { SetControlText(*edit, QString::number(field.get())); },
        [=] { field.set(*IntIn(edit)); }, check);
    return edit;
}

QLineEdit* Form::RealEdit(int id, double& field, double min, double max) {
    auto* edit = Make<QLineEdit>(id);
    SetWidthInDigits(*edit, kRealDigits);
    const auto check = [=]() -> std::optional<QString> {
        const auto value = RealIn(edit);
        // Numbers here never follow the locale; under a decimal comma that needs saying.
        if (!value && edit->text().contains(u','))
            return "Please enter a number, with a point before its decimals (37.5).";
        if (!value) return "Please enter a number.";
        if (*value >= min && *value <= max) return std::nullopt;
        return QString("Please enter a number between %1 and %2.")
            .arg(RealText(min), RealText(max));
    };
    Bind(
        edit, [edit, &field] { SetControlText(*edit, RealText(field)); },
        [edit, &field] { field = *RealIn(edit); }, check);
    return edit;
}

QCheckBox* Form::CheckBox(int id, const QString& text, IntField field) {
    auto* box = Make<QCheckBox>(id);
    box->setText(text);
    BindValue(box, field);
    return box;
}

QComboBox* Form::DropList(int id, const QStringList& entries, IntField field) {
    auto* combo = Make<QComboBox>(id);
    combo->addItems(entries);
    BindValue(combo, field);
    return combo;
}

QListWidget* Form::ListBox(int id, const QStringList& entries, IntField field) {
    auto* list = Make<QListWidget>(id);
    list->addItems(entries);
    BindValue(list, field);
    return list;
}

QComboBox* Form::DropList(int id, const QStringList& entries, QString& field) {
    auto* combo = Make<QComboBox>(id);
    combo->addItems(entries);
    // A text that is not on the list survives until the user chooses another.
    Bind(
        combo, [combo, &field] { SetControlText(*combo, field); },
        [combo, &field] {
            if (combo->currentIndex() >= 0) field = combo->currentText();
        });
    return combo;
}

QComboBox* Form::EditableList(int id, const QStringList& entries, QString& field, int maxChars) {
    auto* combo = Make<QComboBox>(id);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(entries);
    BindText(combo, field, maxChars);
    return combo;
}

QSlider* Form::Slider(int id, IntField field, int min, int max) {
    auto* slider = Make<QSlider>(id);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(min, max);
    BindValue(slider, field);
    return slider;
}

QLabel* Form::FieldLabel(int id, QString& field) {
    auto* label = Make<QLabel>(id);
    label->setTextFormat(Qt::PlainText);
    Bind(label, [label, &field] { label->setText(field); }, {});
    return label;
}

QPushButton* Form::Button(int id, const QString& text, const std::function<void()>& onClick) {
    auto* button = Make<QPushButton>(id);
    button->setText(text);
    OnUserChange(*button, onClick);
    return button;
}

void Form::Bind(QWidget* control, std::function<void()> toControl, std::function<void()> toField,
                Check check) {
    m_bindings.push_back({control, std::move(toControl), std::move(toField), std::move(check)});
}

void Form::EnableControls(const std::vector<int>& ids, bool enabled) {
    for (const int id : ids) Find(id).setEnabled(enabled);
}

void Form::ShowControls(const std::vector<int>& ids, bool shown) {
    for (const int id : ids) Find(id).setVisible(shown);
}

void Form::OnChange(const std::vector<int>& ids, const std::function<void()>& handler) {
    for (const int id : ids) OnUserChange(Find(id), handler);
}

QWidget& Form::Find(int id) const {
    QWidget* control = FindControl(m_host, id);
    if (!control) throw std::out_of_range("the form has no control " + std::to_string(id));
    return *control;
}

void Form::BindText(QWidget* control, QString& field, int maxChars) {
    const auto check = [=]() -> std::optional<QString> {
        if (ControlText(*control).size() <= maxChars) return std::nullopt;
        return QString("Please enter no more than %1 characters.").arg(maxChars);
    };
    Bind(
        control, [control, &field] { SetControlText(*control, field); },
        [control, &field] { field = ControlText(*control); }, check);
}

void Form::BindValue(QWidget* control, const IntField& field) {
    Bind(
        control, [=] { SetControlValue(*control, static_cast<int>(field.get())); },
        [=] { field.set(ControlValue(*control)); });
}

QRadioButton* Form::AddRadioButton(int id, const QString& text, const void* set,
                                   const IntField& field, int64_t value) {
    auto* button = Make<QRadioButton>(id);
    button->setText(text);
    QButtonGroup*& group = m_radioSets[set];
    if (!group) group = new QButtonGroup(&m_host);
    group->addButton(button);
    Bind(
        button, [=] { SetControlValue(*button, field.get() == value); },
        [=] {
            if (button->isChecked()) field.set(value);
        });
    return button;
}

LayoutItems Form::AddRadioButtons(const void* set, const IntField& field,
                                  const std::vector<RadioChoice>& choices) {
    LayoutItems buttons;
    for (const RadioChoice& choice : choices)
        buttons.emplace_back(
            AddRadioButton(choice.id, choice.text, set, field, std::ssize(buttons)));
    return buttons;
}

void FormPage::SetContent(const LayoutItem& content) {
    SetLayout(this, content);
    OrderTabsByLayout(*this);
}

void OrderTabsByLayout(QWidget& parent) {
    std::vector<QWidget*> stops;
    CollectTabStops(nullptr, parent.layout(), stops);
    for (size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace kest
