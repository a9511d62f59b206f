#pragma once

#include <QWidget>
#include <functional>

#include "platform/ui/controls.h"
#include "support/prompts/scripted_prompts.h"

namespace kest::test {

/// Works the controls of a dialog or page by their ids, with real key and mouse events. A control
/// that is missing throws; one that is hidden or disabled fails the test when it is used.
class DialogDriver {
public:
    explicit DialogDriver(QWidget& window) : m_window(window) {}

    QWidget& Window() const { return m_window; }
    template <class Widget = QWidget>
    Widget& Control(int id) const {
        return dynamic_cast<Widget&>(Find(id));
    }

    /// Replaces the text of an edit.
    void Type(int id, const QString& text) const;
    void Click(int id) const;
    /// Clicks a check box unless it is in that state already.
    void Check(int id, bool checked = true) const;
    /// Picks an entry of a drop-down list or list box.
    void Choose(int id, const QString& entry) const;
    void Ok() const { Click(kIdOk); }
    void Cancel() const { Click(kIdCancel); }

    QString Text(int id) const { return ControlText(Find(id)); }
    int Value(int id) const { return ControlValue(Find(id)); }
    bool IsEnabled(int id) const { return Find(id).isEnabled(); }
    bool IsVisible(int id) const { return Find(id).isVisible(); }
    bool HasFocus(int id) const { return m_window.window()->focusWidget() == &Find(id); }
    bool IsOpen() const { return m_window.isVisible(); }

private:
    QWidget& Find(int id) const;
    QWidget& FindUsable(int id) const;

    QWidget& m_window;
};

/// For ScriptedPrompts::ExpectDialog: shows the dialog and runs `steps`, which must close it.
///
///     prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Type(1027, "CAMP");
///     dialog.Ok(); }));
///
/// With KEST_SCREENSHOTS set to a folder, a picture of each dialog is saved there as it opens.
ScriptedPrompts::DialogScript Drive(std::function<void(DialogDriver&)> steps);

/// For ScriptedPrompts::ExpectMenu: triggers the item with this text, "&" and keys left out, in
/// the menu or below it.
ScriptedPrompts::MenuScript PickMenuItem(const QString& text);

/// Saves a picture of `widget` as `name`.png if KEST_SCREENSHOTS names a folder.
void SaveScreenshot(QWidget& widget, const QString& name);

}  // namespace kest::test
