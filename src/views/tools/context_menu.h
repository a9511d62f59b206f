#pragma once

#include <QMenu>
#include <functional>

#include "geo/pixel.h"

namespace kest {

class CKestGpsLeg;
class CKestGpsRoute;
class CKestNote;
class CKestView;
class CKestWaypoint;

/// The menu for what is under the mouse on the main map: a waypoint, a leg of the active GPS
/// route, a note, or the bare map. Each item has its command id as its object name.
class CContextMenu {
public:
    CContextMenu(CKestView& view, PixelPoint point);

    /// Shows the menu and carries out the chosen command.
    void Run();

private:
    enum Effect { kKeepsDocument, kModifies };

    void AddWaypointItems(CKestWaypoint& waypoint);
    void AddLegItems(const CKestGpsLeg& leg, CKestGpsRoute& route);
    void AddNoteItems(CKestNote& note);
    void AddLevelItems();
    void AddMagnificationItems(QMenu& menu);
    void AddExportItem(int id);
    QAction* Add(int id, const QString& text, Effect effect, std::function<void()> command,
                 bool enabled = true);
    QAction* MakeItem(int id, const QString& text, Effect effect, std::function<void()> command);
    void EndObjectCommand(Effect effect);

    void DeleteActiveRoute();
    void GoToLevel(int level);

    CKestView& m_view;
    const PixelPoint m_point;
    QMenu m_menu;
};

}  // namespace kest
