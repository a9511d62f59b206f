#include "platform/ui/command_table.h"

#include <utility>

#include <QAbstractEventDispatcher>
#include <QActionGroup>
#include <QMenu>
#include <QPointer>

#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/run_log.h"

namespace kest {
namespace {

/// An exception must not reach Qt's event loop, which would end the program with unsaved work.
/// The handler is a copy, because it may destroy its own command.
void RunAndReportFailure(std::function<void()> handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        ShowWarning(QString("The command could not be completed.\n\n") + failure.what());
    }
}

}  // namespace

Command& Command::Text(const QString& text) {
    const QString keyNames = text.section('\t', 1);
    const QKeySequence keys(keyNames, QKeySequence::PortableText);
    const bool hasKeys = !keys.isEmpty() && keys[0].key() != Qt::Key_unknown;
    m_action->setText(hasKeys ? text.section('\t', 0, 0) : text);
    return hasKeys ? Key(keys) : *this;
}

Command& Command::Key(const QKeySequence& keys) {
    if (!m_action->shortcuts().contains(keys))
        m_action->setShortcuts(m_action->shortcuts() << keys);
    return *this;
}

Command& Command::StatusTip(const QString& tip) {
    m_action->setStatusTip(tip);
    return *this;
}

Command& Command::Run(std::function<void()> handler) {
    m_handler = std::move(handler);
    m_action->setEnabled(m_handler != nullptr);
    return *this;
}

Command& Command::EnabledIf(Condition condition) {
    m_enabled = std::move(condition);
    return *this;
}

Command& Command::CheckedIf(Condition condition) {
    m_checked = std::move(condition);
    m_action->setCheckable(true);
    m_action->setIconVisibleInMenu(false);  // It would take the place of the mark.
    return *this;
}

Command& Command::SelectedIf(Condition condition) {
    // Menus draw the round mark for the members of an exclusive group, even a group of one.
    auto* group = new QActionGroup(m_action->parent());
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    group->addAction(m_action);
    return CheckedIf(std::move(condition));
}

Command& Command::OnUpdate(std::function<void(QAction&)> handler) {
    m_update = std::move(handler);
    return *this;
}

void Command::Update() {
    // An update handler may set the state itself, and must not be contradicted on every round.
    if (m_enabled || !m_update || !m_handler)
        m_action->setEnabled(m_handler && (!m_enabled || m_enabled()));
    if (m_checked) m_action->setChecked(m_checked());
    if (m_update) m_update(*m_action);
}

CommandTable::CommandTable(QWidget& window) : m_window(window) {
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &CommandTable::UpdateWhenIdle);
}

Command& CommandTable::operator[](int id) {
    if (const auto found = m_commands.find(id); found != m_commands.end()) return found->second;

    auto* action = new QAction(this);
    action->setObjectName(QString::number(id));
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_window.addAction(action);
    return m_commands.emplace(id, Command(action)).first->second;
}

bool CommandTable::Execute(int id) {
    if (!Contains(id)) return false;
    Command& command = m_commands.at(id);
    command.Update();
    if (!command.m_handler || !command.m_action->isEnabled()) return false;

    RunLog::NoteCommand(command.m_action->text().remove('&').section('\t', 0, 0));
    // The command may close the window, and this table with it.
    const QPointer<QObject> alive(this);
    RunAndReportFailure(command.m_handler);
    if (alive) Update();
    return true;
}

void CommandTable::Update() {
    for (auto& [id, command] : m_commands) command.Update();
}

void CommandTable::Append(QWidget& menuOrToolBar, const std::vector<int>& ids) {
    for (const int id : ids) {
        QAction* action = id == kSeparator ? new QAction(&menuOrToolBar) : Action(id);
        action->setSeparator(id == kSeparator);
        menuOrToolBar.addAction(action);
    }
    if (auto* menu = qobject_cast<QMenu*>(&menuOrToolBar))
        connect(menu, &QMenu::aboutToShow, this, &CommandTable::Update, Qt::UniqueConnection);
}

QMenu* CommandTable::AppendMenu(QWidget& parent, const QString& title,
                                const std::vector<int>& ids) {
    auto* menu = new QMenu(title, &parent);
    parent.addAction(menu->menuAction());
    Append(*menu, ids);
    return menu;
}

void CommandTable::UpdateWhenIdle() {
    // Behind a prompt some operation is half done, and no command can be chosen anyway.
    if (m_window.isVisible() && !IsPromptOpen() && !IsBackgroundWorkHeld()) Update();
}

}  // namespace kest
