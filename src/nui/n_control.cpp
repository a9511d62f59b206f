/*
 * Gives controllers plain getters and setters over Qt widgets that may be deleted at any time.
 * Most calls go through Get and Set, which ask NControl for the widget anew each time and fall
 * back to a default value or to doing nothing once it is gone. Set also blocks the widget's
 * signals while it changes it. Methods that need several steps, such as those of buttons and combo
 * boxes, make their own check or build on these two.
 */
#include "nui/n_control.h"

#include <QAbstractSlider>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include "nui/x_string_qt.h"
#include "platform/base/number_text.h"

namespace kest {
namespace {

template <typename Widget>
Widget* WidgetOf(const NControl* control) {
    // The cast is unchecked. It holds because each wrapper's constructor accepts only the widget
    // type that its methods name here.
    return static_cast<Widget*>(control->GetWidget());
}

template <typename Widget, typename Result>
Result Get(const NControl* control, Result (Widget::*getter)() const) {
    const auto* widget = WidgetOf<Widget>(control);
    return widget ? (widget->*getter)() : Result();
}

// Changes the widget without its signals, which stand for actions of the user.
template <typename Widget, typename... Parameters, typename... Values>
void Set(const NControl* control, void (Widget::*setter)(Parameters...), const Values&... values) {
    // Setter parameters and values are deduced separately, so that a QString can go to a setter
    // that takes a const QString&.
    auto* widget = WidgetOf<Widget>(control);
    if (!widget) return;
    const QSignalBlocker quiet(widget);
    (widget->*setter)(values...);
}

// Qt refuses to clear the checked one of a set of radio buttons.
void ClearEvenIfExclusive(QAbstractButton& button) {
    // A button can be exclusive through its group or through its parent (autoExclusive), so both
    // are lifted for the change and then put back as they were.
    QButtonGroup* group = button.group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button.autoExclusive();
    if (group) group->setExclusive(false);
    button.setAutoExclusive(false);
    button.setChecked(false);
    button.setAutoExclusive(autoExclusive);
    if (group) group->setExclusive(groupExclusive);
}

template <typename Number>
QString Formatted(const QString& format, Number value) {
    XString text;
    text.Format(ToXString(format), value);
    return ToQString(text);
}

}  // namespace

bool NControl::IsEnabled() const {
    // Qt sets this attribute when the widget itself is disabled, not when only a parent is.
    // QWidget::isEnabled would mix the two.
    return m_widget && !m_widget->testAttribute(Qt::WA_ForceDisabled);
}
bool NControl::IsVisible() const { return m_widget && !m_widget->isHidden(); }

bool NControl::Enable(int value) {
    // Read before the change. With the widget gone this is true, as IsEnabled is then false.
    const bool wasDisabled = !IsEnabled();
    Set(this, &QWidget::setEnabled, value == 1);
    return wasDisabled;
}

void NControl::Show() { Set(this, &QWidget::show); }
void NControl::Hide() { Set(this, &QWidget::hide); }
QString NControl::GetText() const { return Get(this, &QWidget::windowTitle); }
void NControl::SetText(const QString& text) { Set(this, &QWidget::setWindowTitle, text); }

NButton::NButton(QAbstractButton* button) : NControl(button) {}
QString NButton::GetText() const { return Get(this, &QAbstractButton::text); }
void NButton::SetText(const QString& text) { Set(this, &QAbstractButton::setText, text); }

bool NButton::IsChecked() const {
    // Qt's isChecked is also true for a partly checked box, so check boxes are asked for their
    // full state.
    const auto* box = qobject_cast<QCheckBox*>(GetWidget());
    return box ? box->checkState() == Qt::Checked : Get(this, &QAbstractButton::isChecked);
}

void NButton::SetChecked(int flag) {
    auto* button = WidgetOf<QAbstractButton>(this);
    if (!button) return;
    const QSignalBlocker quiet(button);
    // Clearing comes first even when the button is to be checked: Qt ignores setChecked(true) on a
    // partly checked box, which would then stay partly checked.
    ClearEvenIfExclusive(*button);
    if (flag) button->setChecked(true);
}

void NButton::SetCheck(int value) {
    if (value == 0 || value == 1) SetChecked(value);
}

NComboBox::NComboBox(QComboBox* box) : NControl(box) {}
QString NComboBox::GetText() const { return Get(this, &QComboBox::currentText); }
void NComboBox::SetText(const QString& text) { Set(this, &QComboBox::setCurrentText, text); }
void NComboBox::ResetContent() { Set(this, &QComboBox::clear); }

void NComboBox::InsertString(int index, const QString& text) {
    // Qt selects the first entry put into an empty box and shows its text. Selection and text are
    // therefore noted before inserting, and put back if nothing was selected.
    const bool selected = GetCurSel() >= 0;
    const QString typed = GetText();
    Set(this, &QComboBox::insertItems, index < 0 ? GetCount() : index, QStringList{text});
    if (selected) return;
    SetCurSel(-1);
    // Must follow SetCurSel(-1), which empties the edit field: "abc" typed into an empty box is
    // thus still there after an entry is added.
    Set(this, &QComboBox::setEditText, typed);
}

void NComboBox::DeleteString(int index) { Set(this, &QComboBox::removeItem, index); }
int NComboBox::GetCount() const { return Get(this, &QComboBox::count); }
// Get would return 0 for a missing widget, which would mean the first entry.
int NComboBox::GetCurSel() const { return GetWidget() ? Get(this, &QComboBox::currentIndex) : -1; }
void NComboBox::SetCurSel(int index) { Set(this, &QComboBox::setCurrentIndex, index); }

QString NComboBox::GetCurText() const {
    const int index = GetCurSel();
    return index >= 0 ? WidgetOf<QComboBox>(this)->itemText(index) : QString();
}

NColor NColoredControl::GetTextColor() const {
    const QWidget* widget = GetWidget();
    return widget
               ? NColor::FromQColor(widget->palette().color(QPalette::Active, QPalette::WindowText))
               : NColor();
}

void NColoredControl::SetTextColor(NColor color) {
    if (!GetWidget()) return;
    QPalette palette = GetWidget()->palette();
    // The disabled group is left alone. Labels draw with WindowText and line edits with Text, so
    // both are set.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color.ToQColor());
        palette.setColor(group, QPalette::Text, color.ToQColor());
    }
    GetWidget()->setPalette(palette);
}

NTextField::NTextField(QLineEdit* field) : NColoredControl(field) {}
QString NTextField::GetText() const { return Get(this, &QLineEdit::text); }
void NTextField::SetText(const QString& text) { Set(this, &QLineEdit::setText, text); }
void NTextField::SetInt(int value) {
    SetText(Formatted(m_format.isEmpty() ? "%d" : m_format, value));
}
void NTextField::SetDouble(double value) {
    SetText(Formatted(m_format.isEmpty() ? "%f" : m_format, value));
}
int NTextField::GetInt() const { return LeadingInt(GetText().toStdString()); }
double NTextField::GetDouble() const { return LeadingDouble(GetText().toStdString()); }

NLabel::NLabel(QLabel* label) : NColoredControl(label) {
    // By default a QLabel guesses from the text whether it is markup.
    Set(this, &QLabel::setTextFormat, Qt::PlainText);
}
QString NLabel::GetText() const { return Get(this, &QLabel::text); }
void NLabel::SetText(const QString& text) { Set(this, &QLabel::setText, text); }

NRichEdit::NRichEdit(QTextEdit* editor) : NControl(editor) {}
QString NRichEdit::GetText() const { return Get(this, &QTextEdit::toPlainText); }
void NRichEdit::SetText(const QString& text) { Set(this, &QTextEdit::setPlainText, text); }

NSlider::NSlider(QAbstractSlider* slider) : NControl(slider) {}
int NSlider::GetPos() const { return Get(this, &QAbstractSlider::value); }
// Qt holds the value to the range, so the range must be set first: 150 under a maximum of 99
// becomes 99, and raising the maximum later does not bring it back.
void NSlider::SetPos(int value) { Set(this, &QAbstractSlider::setValue, value); }
int NSlider::GetRangeMin() const { return Get(this, &QAbstractSlider::minimum); }
// A minimum above the maximum raises the maximum with it; likewise, SetRangeMax can lower the
// minimum.
void NSlider::SetRangeMin(int value) { Set(this, &QAbstractSlider::setMinimum, value); }
int NSlider::GetRangeMax() const { return Get(this, &QAbstractSlider::maximum); }
void NSlider::SetRangeMax(int value) { Set(this, &QAbstractSlider::setMaximum, value); }

}  // namespace kest
