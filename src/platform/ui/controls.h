#pragma once

// A control carries its id as its object name. These work alike on every kind of control.

#include <QString>
#include <QWidget>
#include <functional>

namespace kest {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

template <class Widget>
Widget* WithId(int id, Widget* control) {
    control->setObjectName(QString::number(id));
    return control;
}

/// The control with this id anywhere below `parent`, or null.
template <class Widget = QWidget>
Widget* FindControl(const QWidget& parent, int id) {
    return dynamic_cast<Widget*>(parent.findChild<QWidget*>(QString::number(id)));
}

/// The text of an edit, label, button or group, or the current entry of a list. An edit of
/// several lines gives CR LF.
QString ControlText(const QWidget& control);
/// In a list this selects the entry with that text, or none.
void SetControlText(QWidget& control, const QString& text);

/// 1 or 0 for a button, the current index of a list (-1 for none), a slider's position.
int ControlValue(const QWidget& control);
void SetControlValue(QWidget& control, int value);

/// Calls `handler` when the user types, clicks, chooses or slides, but never for a change that
/// SetControlText or SetControlValue makes.
void OnUserChange(QWidget& control, const std::function<void()>& handler);

/// Gives the control the focus, with its text selected and its tab page in front.
void FocusControl(QWidget& control);

/// Makes an edit just wide enough for so many digits.
void SetWidthInDigits(QWidget& edit, int digits);

}  // namespace kest
