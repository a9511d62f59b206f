/*
 * Builds and runs the context menus of the panes, and passes keys on to the map.
 */
#include "views/panes/pane_input.h"

#include <utility>

#include <QContextMenuEvent>

#include "platform/services/prompts.h"
#include "views/kest_view.h"
#include "views/panes/pane_host.h"

namespace kest {

QAction* CPaneMenu::Add(int id, const QString& text, std::function<void()> command) {
    QAction* item = m_menu.addAction(text);
    item->setObjectName(QString::number(id));
    // The item is also the connection's context, so the command goes when the item is deleted.
    QObject::connect(item, &QAction::triggered, item, std::move(command));
    return item;
}

// The commands keep a reference to `host`, which must outlive the menu.
void CPaneMenu::AddWizards(CPaneHost& host, int importId, int exportId) {
    AddSeparator();
    Add(importId, "Open &Import Wizard...", [&host] { host.OnGpsImport(); });
    Add(exportId, "Open &Export Wizard...", [&host] { host.OnGpsExport(); });
}

void CPaneMenu::Run(const QContextMenuEvent& event, QPoint caret) {
    constexpr QPoint kBelowCaret(2, 14);
    if (m_menu.isEmpty()) return;
    const bool byKey = event.reason() == QContextMenuEvent::Keyboard;
    RunMenu(m_menu, byKey ? caret + kBelowCaret : event.globalPos());
}

bool PassKeyToMap(CKestView& map, const QKeyEvent& event) {
    // On false the key is still the caller's to handle.
    if (map.GetCursor() != MapCursor::kEdit || !map.GetMouse()) return false;
    map.OnKeyDown(event.key());
    return true;
}

}  // namespace kest
