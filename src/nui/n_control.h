#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "nui/n_color.h"

class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace kest {

/// One interface to a dialog's controls, for controllers that should not know their widgets.
///
/// A wrapper does not own its widget. Once that is gone, setters do nothing and getters give zero,
/// -1 or an empty text. No setter emits the widget's signals.
class NControl {
public:
    explicit NControl(QWidget* widget) : m_widget(widget) {}
    virtual ~NControl() = default;

    QWidget* GetWidget() const { return m_widget; }

    /// The control's own state, whatever its parents' is.
    virtual bool IsEnabled() const;
    virtual bool IsVisible() const;
    /// Only exactly 1 enables. Returns whether the control was disabled before.
    virtual bool Enable(int value);
    virtual void Show();
    virtual void Hide();

    /// Here the window title; each kind of control has its own text.
    virtual QString GetText() const;
    virtual void SetText(const QString& text);

private:
    QPointer<QWidget> m_widget;
};

/// A push button, check box or radio button.
class NButton : public NControl {
public:
    explicit NButton(QAbstractButton* button);

    QString GetText() const override;
    void SetText(const QString& text) override;

    /// A partly checked box counts as not checked.
    bool IsChecked() const;
    bool IsSelected() const { return IsChecked(); }
    int GetCheck() const { return IsChecked(); }

    /// Any value but 0 checks.
    void SetChecked(int flag);
    /// Only exactly 1 checks.
    void SetSelected(int value) { SetChecked(value == 1); }
    /// 0 clears, 1 checks, and any other value is ignored.
    void SetCheck(int value);
};

class NComboBox : public NControl {
public:
    explicit NComboBox(QComboBox* box);

    /// The text shown, which in an editable box may be typed.
    QString GetText() const override;
    void SetText(const QString& text) override;

    void ResetContent();
    /// Adding an entry selects nothing. An index of -1 appends.
    void AddString(const QString& text) { InsertString(-1, text); }
    void InsertString(int index, const QString& text);
    void DeleteString(int index);
    int GetCount() const;

    /// -1 stands for no selection.
    int GetCurSel() const;
    void SetCurSel(int index);
    /// The list's text of the selection; empty without one.
    QString GetCurText() const;
};

/// A control whose text has a colour of its own.
class NColoredControl : public NControl {
public:
    using NControl::NControl;

    NColor GetTextColor() const;
    /// A disabled control keeps its grey.
    void SetTextColor(NColor color);
};

class NTextField : public NColoredControl {
public:
    explicit NTextField(QLineEdit* field);

    QString GetText() const override;
    void SetText(const QString& text) override;

    /// The printf format with which the setters below write their number; it must fit their type.
    void SetFormat(const QString& format) { m_format = format; }
    void SetInt(int value);
    void SetFloat(float value) { SetDouble(value); }
    void SetDouble(double value);

    /// The number that the text starts with, or 0.
    int GetInt() const;
    float GetFloat() const { return static_cast<float>(GetDouble()); }
    double GetDouble() const;

private:
    QString m_format;
};

/// Shows its text as it stands, never as markup.
class NLabel : public NColoredControl {
public:
    explicit NLabel(QLabel* label);

    QString GetText() const override;
    void SetText(const QString& text) override;
};

/// A rich text editor, read and written as plain text. Setting the text cannot be undone.
class NRichEdit : public NControl {
public:
    explicit NRichEdit(QTextEdit* editor);

    QString GetText() const override;
    void SetText(const QString& text) override;
};

class NSlider : public NControl {
public:
    explicit NSlider(QAbstractSlider* slider);

    int GetPos() const;
    void SetPos(int value);
    int GetRangeMin() const;
    void SetRangeMin(int value);
    int GetRangeMax() const;
    void SetRangeMax(int value);
};

}  // namespace kest
