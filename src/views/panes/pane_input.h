#pragma once

// What the panes share in handling menus and keys.

#include <QMenu>
#include <functional>

namespace kest {

class CKestView;
class CPaneHost;

/// A context menu. Each item has its command id as its object name.
class CPaneMenu {
public:
    explicit CPaneMenu(QWidget& pane) : m_menu(&pane) {}

    QAction* Add(int id, const QString& text, std::function<void()> command);
    void AddSeparator() { m_menu.addSeparator(); }
    /// A separator and the two GPS wizards.
    void AddWizards(CPaneHost& host, int importId, int exportId);

    /// Shows the menu at the mouse or, for the menu key, just below `caret`, a screen position.
    /// Then carries out the chosen command.
    void Run(const QContextMenuEvent& event, QPoint caret);

private:
    QMenu m_menu;
};

/// While the mouse points at an object on the map, the keys are meant for that object, whichever
/// pane has the focus. Returns whether `event` went there.
bool PassKeyToMap(CKestView& map, const QKeyEvent& event);

}  // namespace kest
