#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStringList>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/layouts.h"

class QButtonGroup;

namespace kest {

/// Refers to a field of any integer, bool or enumeration type.
struct IntField {
    template <class T>
    requires std::integral<T> || std::is_enum_v<T> IntField(T& field)
        : get([&field] { return static_cast<int64_t>(field); }),
          set([&field](int64_t value) { field = static_cast<T>(value); }) {}
    /// For a field that is stored otherwise than it shows.
    IntField(std::function<int64_t()> getter, std::function<void(int64_t)> setter)
        : get(std::move(getter)), set(std::move(setter)) {}

    std::function<int64_t()> get;
    std::function<void(int64_t)> set;
};

struct RadioChoice {
    int id;
    QString text;
};

/// Data exchange between fields and controls, for dialogs and pages. Each factory makes a control,
/// names it after its id and ties it to a field, which must outlive the form; the caller puts the
/// control into a layout. Limits are checked by UpdateFields(), never while the user types.
class Form {
public:
    static constexpr int kAnyLength = std::numeric_limits<int>::max();

    /// Fields to controls. No OnChange handler runs.
    void UpdateControls();
    /// Controls to fields, all or none. At the first bad entry it says why, gives that control the
    /// focus and returns false. A bad entry in a disabled or read-only control is left out.
    bool UpdateFields();

    /// Shows why an entry is refused, gives its control the focus, and returns false.
    bool Refuse(int id, const QString& message, const QString& caption = "KEST!");

    QLineEdit* TextEdit(int id, QString& field, int maxChars = kAnyLength);
    QLineEdit* ReadOnlyEdit(int id, QString& field);
    /// The field has CR LF line ends.
    QPlainTextEdit* MultilineEdit(int id, QString& field, int maxChars = kAnyLength);
    QLineEdit* IntEdit(int id, IntField field, int64_t min = INT32_MIN, int64_t max = INT32_MAX);
    QLineEdit* RealEdit(int id, double& field, double min = std::numeric_limits<double>::lowest(),
                        double max = std::numeric_limits<double>::max());
    QCheckBox* CheckBox(int id, const QString& text, IntField field);
    /// The field holds the index of the entry, or -1.
    QComboBox* DropList(int id, const QStringList& entries, IntField field);
    QListWidget* ListBox(int id, const QStringList& entries, IntField field);
    /// The field holds the text of the entry.
    QComboBox* DropList(int id, const QStringList& entries, QString& field);
    QComboBox* EditableList(int id, const QStringList& entries, QString& field,
                            int maxChars = kAnyLength);
    QSlider* Slider(int id, IntField field, int min, int max);
    /// One of a set: all radio buttons of one field exclude each other, wherever they stand.
    template <class T>
    QRadioButton* RadioButton(int id, const QString& text, T& field,
                              std::type_identity_t<T> value) {
        return AddRadioButton(id, text, &field, field, static_cast<int64_t>(value));
    }
    /// A whole set, for Row or Column. The field holds the index of the choice, or -1.
    template <class T>
    LayoutItems RadioButtons(T& field, const std::vector<RadioChoice>& choices) {
        return AddRadioButtons(&field, field, choices);
    }
    /// A label that shows a field.
    QLabel* FieldLabel(int id, QString& field);
    QPushButton* Button(int id, const QString& text, const std::function<void()>& onClick);

    /// Ties a control of the caller's own making into the exchange. `check`, if given, returns the
    /// complaint about the present entry, or nothing.
    using Check = std::function<std::optional<QString>()>;
    void Bind(QWidget* control, std::function<void()> toControl, std::function<void()> toField,
              Check check = {});

    // The rest takes the ids of controls that are already in the form; any other id throws.
    template <class Widget = QWidget>
    Widget* Control(int id) const {
        return &dynamic_cast<Widget&>(Find(id));
    }
    QString GetText(int id) const { return ControlText(Find(id)); }
    void SetText(int id, const QString& text) { SetControlText(Find(id), text); }
    int GetValue(int id) const { return ControlValue(Find(id)); }
    void SetValue(int id, int value) { SetControlValue(Find(id), value); }
    bool IsChecked(int id) const { return GetValue(id) != 0; }
    void EnableControls(const std::vector<int>& ids, bool enabled);
    void ShowControls(const std::vector<int>& ids, bool shown);
    /// Runs `handler` when the user changes one of these controls.
    void OnChange(const std::vector<int>& ids, const std::function<void()>& handler);

protected:
    explicit Form(QWidget& host) : m_host(host) {}
    ~Form() = default;

private:
    struct Binding {
        QWidget* control;
        std::function<void()> toControl;
        std::function<void()> toField;
        Check check;
    };

    template <class Widget>
    Widget* Make(int id) {
        return WithId(id, new Widget(&m_host));
    }
    QWidget& Find(int id) const;
    void BindText(QWidget* control, QString& field, int maxChars);
    void BindValue(QWidget* control, const IntField& field);
    QRadioButton* AddRadioButton(int id, const QString& text, const void* set,
                                 const IntField& field, int64_t value);
    LayoutItems AddRadioButtons(const void* set, const IntField& field,
                                const std::vector<RadioChoice>& choices);

    QWidget& m_host;
    std::vector<Binding> m_bindings;
    std::map<const void*, QButtonGroup*> m_radioSets;
};

/// A form that is part of a window: a page of a wizard or of the preferences, or a side panel.
/// Its owner calls UpdateControls() and UpdateFields().
class FormPage : public QWidget, public Form {
public:
    explicit FormPage(QWidget* parent = nullptr)
        : QWidget(parent), Form(static_cast<QWidget&>(*this)) {}

    void SetContent(const LayoutItem& content);
};

/// Makes the Tab key follow the order in which the controls stand in the layouts below `parent`.
void OrderTabsByLayout(QWidget& parent);

}  // namespace kest
