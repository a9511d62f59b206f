/*
 * Plays the user in dialogs and menus. A script made by Drive shows the dialog without an event
 * loop of its own, runs the test's steps on a driver and returns the dialog's result. The driver
 * looks controls up by object name, which is the id as text, and sends them input. Actions go
 * through FindUsable, which records a test failure for a hidden or disabled control but still
 * carries on.
 */
#include "support/ui/dialog_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <stdexcept>

namespace kest::test {
namespace {

/// Far enough from the left edge to hit the mark of a check box as well as any push button.
constexpr int kClickInset = 8;

void TypeCharacter(QWidget& control, QChar character) {
    // The event carries the character itself, so text needs no matching key on a keyboard. A line
    // feed is sent as Return.
    QKeyEvent press(QEvent::KeyPress, character == '\n' ? Qt::Key_Return : Qt::Key_unknown,
                    Qt::NoModifier, character);
    QApplication::sendEvent(&control, &press);
}

QAction* FindMenuItem(QMenu& menu, const QString& text) {
    // Menus may fill or update their items on this signal, so it comes before the search, for
    // submenus too.
    emit menu.aboutToShow();
    for (QAction* action : menu.actions()) {
        // A submenu is replaced by what is found inside it, so its own title never matches.
        QAction* found = action->menu() ? FindMenuItem(*action->menu(), text) : action;
        // The shortcut after the tab and the "&" are dropped: "&Copy\tCtrl+C" matches "Copy".
        if (found && found->isVisible() && found->text().section('\t', 0, 0).remove('&') == text)
            return found;
    }
    return nullptr;
}

QString ScreenshotName(const QDialog& dialog) {
    const QString test = testing::UnitTest::GetInstance()->current_test_info()->name();
    // Each run of other characters becomes one "_": test "OpensFile" with title "Save as..." gives
    // "OpensFile_Save_as_".
    return QString(test + ' ' + dialog.windowTitle()).replace(QRegularExpression("\\W+"), "_");
}

}  // namespace

void DialogDriver::Type(int id, const QString& text) const {
    QWidget& control = FindUsable(id);
    control.setFocus();
    // Selects the old text, which the first character typed then replaces. Empty text types
    // nothing, so Delete has to remove it.
    QTest::keyClick(&control, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(&control, Qt::Key_Delete);
    for (const QChar character : text) TypeCharacter(control, character);
}

void DialogDriver::Click(int id) const {
    QWidget& control = FindUsable(id);
    QTest::mouseClick(&control, Qt::LeftButton, {}, {kClickInset, control.height() / 2});
}

void DialogDriver::Check(int id, bool checked) const {
    if ((Value(id) != 0) != checked) Click(id);
}

void DialogDriver::Choose(int id, const QString& entry) const {
    if (auto* list = qobject_cast<QListWidget*>(&FindUsable(id))) {
        // Without a match this is null, and the assertion then leaves only this function; the
        // test's steps go on.
        QListWidgetItem* item = list->findItems(entry, Qt::MatchExactly).value(0);
        ASSERT_TRUE(item) << "no entry " << entry.toStdString();
        // An entry scrolled out of view has its rectangle outside the viewport, where a click
        // would miss it.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        return;
    }
    auto& combo = Control<QComboBox>(id);
    const int index = combo.findText(entry);
    ASSERT_GE(index, 0) << "no entry " << entry.toStdString();
    combo.setCurrentIndex(index);
    // setCurrentIndex does not send the signals that stand for a user's choice, so they are sent
    // by hand.
    emit combo.activated(index);
    emit combo.textActivated(entry);
}

QWidget& DialogDriver::Find(int id) const {
    // Pages of one window may use the same id; the one in front is meant.
    const auto controls = m_window.findChildren<QWidget*>(QString::number(id));
    if (controls.isEmpty()) throw std::out_of_range("no control " + std::to_string(id));
    const auto visible = std::ranges::find_if(controls, &QWidget::isVisible);
    // If none is visible the first one is returned, so that IsVisible can answer false instead of
    // throwing.
    return visible != controls.end() ? **visible : *controls.first();
}

QWidget& DialogDriver::FindUsable(int id) const {
    QWidget& control = Find(id);
    // Visibility is judged relative to the window, so a window not yet shown does not count
    // against its controls.
    EXPECT_TRUE(control.isEnabled() && control.isVisibleTo(&m_window))
        << "control " << id << " is hidden or disabled";
    return control;
}

ScriptedPrompts::DialogScript Drive(std::function<void(DialogDriver&)> steps) {
    return [steps = std::move(steps)](QDialog& dialog) {
        dialog.setModal(true);
        // Set in advance, so a dialog that the steps leave open counts as rejected and no earlier
        // result shows through.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        // Lets the pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        SaveScreenshot(dialog, ScreenshotName(dialog));

        DialogDriver driver(dialog);
        steps(driver);
        EXPECT_FALSE(dialog.isVisible()) << "left open: " << dialog.windowTitle().toStdString();
        dialog.hide();
        return dialog.result();
    };
}

ScriptedPrompts::MenuScript PickMenuItem(const QString& text) {
    return [text](QMenu& menu) -> QAction* {
        QAction* action = FindMenuItem(menu, text);
        if (!action || !action->isEnabled()) {
            ADD_FAILURE() << "the menu does not offer " << text.toStdString();
            return nullptr;
        }
        // Runs the connected handlers before the script returns the action.
        action->trigger();
        return action;
    };
}

void SaveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("KEST_SCREENSHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        widget.grab().save(folder + '/' + name + ".png");
}

}  // namespace kest::test
