#pragma once

#include <QAction>
#include <QObject>
#include <functional>
#include <map>
#include <vector>

class QMenu;
class QWidget;

namespace kest {

/// In a list of command ids, a separator line.
inline constexpr int kSeparator = 0;

/// What one menu item, toolbar button or key does, and how it shows. Its setters chain:
///
///     commands[kIdSave].Text("&Save\tCtrl+S").Run([this] { Save(); }).EnabledIf([this] { ... });
///
/// The update handlers run often, so they only look at state that is at hand.
class Command {
public:
    using Condition = std::function<bool()>;

    /// The menu text. Keys named after a tab become the shortcut.
    Command& Text(const QString& text);
    /// A further shortcut, such as "Ctrl+Alt+G".
    Command& Key(const QKeySequence& keys);
    Command& StatusTip(const QString& tip);
    /// Without a handler, the command is disabled.
    Command& Run(std::function<void()> handler);

    Command& EnabledIf(Condition condition);
    Command& CheckedIf(Condition condition);
    /// Like CheckedIf, with a round mark.
    Command& SelectedIf(Condition condition);
    /// For anything else, such as a text that changes. It runs after the conditions.
    Command& OnUpdate(std::function<void(QAction&)> handler);

    QAction* Action() const { return m_action; }

private:
    friend class CommandTable;

    explicit Command(QAction* action) : m_action(action) {}
    void Update();

    QAction* m_action;
    std::function<void()> m_handler;
    Condition m_enabled;
    Condition m_checked;
    std::function<void(QAction&)> m_update;
};

/// The commands of one window, by id; each is a QAction with the id as its object name, and its
/// keys work whether or not it is in a menu. The update handlers run before a menu opens, after
/// every command, and whenever the program has worked through its events.
class CommandTable : public QObject {
public:
    explicit CommandTable(QWidget& window);

    /// Adds the command on first use, so menus and handlers can be set up in any order.
    Command& operator[](int id);
    QAction* Action(int id) { return (*this)[id].Action(); }
    bool Contains(int id) const { return m_commands.contains(id); }

    /// Runs a command as if the user had chosen it. False if it is unknown or disabled.
    bool Execute(int id);
    void Update();

    /// Appends commands and separators to a menu or a toolbar.
    void Append(QWidget& menuOrToolBar, const std::vector<int>& ids);
    /// Appends a new menu with these commands to a menu bar or a menu.
    QMenu* AppendMenu(QWidget& parent, const QString& title, const std::vector<int>& ids = {});

private:
    void UpdateWhenIdle();

    QWidget& m_window;
    std::map<int, Command> m_commands;
};

}  // namespace kest
