/*
 * Builds and runs the context menu of the map. The constructor picks one set of items by what the
 * view's tool state says is under the mouse, and Run shows them at the same point. The commands
 * are all wired up in MakeItem, which ties each to EndObjectCommand, so that the cleanup follows
 * whatever was chosen. They hold references to the waypoint, leg, route or note they were built
 * for, so these must live until the command has run.
 */
#include "views/tools/context_menu.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

#include "document/kest_doc.h"
#include "document/position_text.h"
#include "platform/services/prompts.h"
#include "views/editing_hosts.h"
#include "views/kest_view.h"
#include "views/tools/placement_tool.h"

namespace kest {
namespace {

// The numbers become object names. The seven magnifications take 33032 to 33038, and levels count
// up from 33041, which leaves room for 21 of them before kIdAboutMap.
enum Id {
    kIdWaypointExport = 33014,
    kIdWaypointLabel = 33015,
    kIdAddToRoute = 33016,
    kIdRemoveFromRoute = 33017,
    kIdWaypointCopy = 33019,
    kIdWaypointDelete = 33020,
    kIdWaypointProperties = 33021,
    kIdRouteExport = 33022,
    kIdRouteClose = 33023,
    kIdRouteDelete = 33024,
    kIdRouteReverse = 33025,
    kIdInsertWaypoint = 33026,
    kIdLegLabel = 33027,
    kIdRouteLabel = 33028,
    kIdLegProfile = 33029,
    kIdRouteProfile = 33030,
    kIdRouteProperties = 33031,
    kIdFirstMagnification = 33032,
    kIdLevelZero = 33040,
    kIdAboutMap = 33062,
    kIdWaypointCut = 33130,
    kIdNoteCut = 33136,
    kIdNoteCopy = 33137,
    kIdNoteDelete = 33138,
    kIdNoteEdit = 33139,
};

struct Magnification {
    const char* text;
    double factor;
};
// The order sets the ids. The factors are compared exactly with the view's magnification to find
// the checked entry, so a nearly equal one is not marked.
constexpr Magnification kMagnifications[] = {
    {"Re&duce 25%", 0.25}, {"R&educe 33%", 0.3333333333}, {"&Reduce 50%", 0.5}, {"&Normal 100%", 1},
    {"&Magnify 200%", 2},  {"M&agnify 300%", 3},          {"Ma&gnify 400%", 4}};

QString DescribeWaypoint(const CKestWaypoint& waypoint) {
    const QString text = waypoint.GetName() + ',' + FormatPosition(waypoint.GetPosition());
    return waypoint.m_strComment.isEmpty() ? text : text + ',' + waypoint.m_strComment;
}

QString DescribeRoute(const CKestGpsRoute& route) {
    return "Route \"" + route.GetDisplayName() + "\": " + route.GetLengthText();
}

void Mark(QAction& item, bool checked) {
    item.setCheckable(true);
    item.setChecked(checked);
}

/// Sees whether the menu, or one of its submenus, was closed by a press beside it. Such a press
/// ends the menu here and reaches no window under it.
class PressBesideMenu final : public QObject {
public:
    // The filter sits on the whole application because an open submenu gets the presses itself,
    // not through the main menu. Qt removes it when this object is destroyed.
    explicit PressBesideMenu(const QMenu& menu) : m_menu(menu) { qApp->installEventFilter(this); }

    bool Seen() const { return m_seen; }

    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && IsOurs(target)) {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            m_seen = m_seen || !IsOnAMenu(at);
        }
        // The event is only watched; the menu must still get it in order to close.
        return false;
    }

private:
    bool IsOurs(const QObject* target) const {
        if (!qobject_cast<const QMenu*>(target)) return false;
        // Submenus are children of the menu they were added to, so the walk up the parents meets
        // m_menu for ours and ends at null for a menu from elsewhere.
        for (; target; target = target->parent())
            if (target == &m_menu) return true;
        return false;
    }

    /// The open submenu gets every press, those on the menu that it came from as well, which
    /// keep the menu open.
    bool IsOnAMenu(QPoint global) const {
        const auto holds = [global](const QMenu* menu) {
            // A hidden submenu keeps its last geometry, which must not count.
            return menu->isVisible() && menu->geometry().contains(global);
        };
        return holds(&m_menu) || std::ranges::any_of(m_menu.findChildren<QMenu*>(), holds);
    }

    const QMenu& m_menu;
    bool m_seen = false;
};

/// Only the scanned quadrangles carry a description.
bool HasMapDescriptions(const CKestView& view) {
    return view.GetLevel() == 5 || (view.GetLevel() == 4 && view.GetEnvironment().IsAlaska());
}

}  // namespace

// The first match wins: a waypoint on a leg gets the waypoint's items. A leg counts only with an
// active route, since its items work on that route; otherwise the choice falls to a note and then
// to the bare map.
CContextMenu::CContextMenu(CKestView& view, PixelPoint point)
    : m_view(view), m_point(point), m_menu(&view) {
    CKestGpsRoute* active = GetFrameHost().GetActiveGpsRoute();
    if (view.GetToolState().m_pHotWaypoint) {
        AddWaypointItems(*view.GetToolState().m_pHotWaypoint);
    } else if (view.GetToolState().m_pHotLeg && active) {
        AddLegItems(*view.GetToolState().m_pHotLeg, *active);
    } else if (auto* note = dynamic_cast<CKestNote*>(view.GetToolState().m_pHotObject)) {
        AddNoteItems(*note);
    } else {
        AddLevelItems();
    }
}

void CContextMenu::Run() {
    m_view.SetClickPoint(m_point);
    PressBesideMenu pressBeside(m_menu);
    // The command itself runs from the item's triggered signal, so the result only tells whether
    // there was one.
    const QAction* chosen = RunMenu(m_menu, m_view.mapToGlobal(m_point));
    // A menu closed without a command leaves its point, and the next press on the map only drops
    // it. A press beside the menu closes it and reaches no window: that press was the one, and
    // keeping the point would swallow the click after it as well.
    if (!chosen && pressBeside.Seen()) m_view.DropClickPoint();
}

void CContextMenu::AddWaypointItems(CKestWaypoint& waypoint) {
    CKestDoc& doc = m_view.GetDocument();
    CKestGpsRoute* route = GetFrameHost().GetActiveGpsRoute();
    CSidePanes* panes = CSidePanes::Newest();
    // The route pointer is a local variable and is copied, as it is gone by the time the command
    // runs. The waypoint and the document are references, so capturing them reaches the objects
    // themselves.
    const auto addToRoute = [&, route] {
        if (route->AddWaypoint(&waypoint)) doc.OnObjectsChanged(&waypoint, true);
    };
    const auto removeFromRoute = [&, route] {
        route->RemoveWaypoint(&waypoint);
        doc.OnObjectsChanged(nullptr, true);
    };

    AddExportItem(kIdWaypointExport);
    Add(kIdWaypointLabel, "Create Text &Label...", kModifies,
        [&] { m_view.AddTextLabel(m_point, DescribeWaypoint(waypoint)); });
    // A null route turns into false here and disables the item, which is why the command uses the
    // pointer unchecked. The items for the side panes, the profile and the exporter work the same
    // way.
    Add(kIdAddToRoute, "&Add to Active Route", kModifies, addToRoute, route);
    Add(kIdRemoveFromRoute, "&Remove from Active Route", kModifies, removeFromRoute,
        route && route->UsesWaypoint(&waypoint));
    m_menu.addSeparator();
    Add(
        kIdWaypointCut, "Cu&t", kModifies, [&, panes] { panes->CutWaypoint(waypoint); }, panes);
    Add(
        kIdWaypointCopy, "&Copy", kModifies, [&, panes] { panes->CopyWaypoint(waypoint); }, panes);
    Add(
        kIdWaypointDelete, "&Delete...", kModifies,
        [&, panes] {
            if (AskOkCancel("Are you sure you want to delete this waypoint?", kWarningCaption,
                            Icon::Warning))
                panes->DeleteWaypoint(waypoint);
        },
        panes);
    m_menu.addSeparator();
    Add(kIdWaypointProperties, "&Properties...", kModifies, [&] { waypoint.Edit(false); });
}

void CContextMenu::AddLegItems(const CKestGpsLeg& leg, CKestGpsRoute& route) {
    CProfileBuilder* profile = CProfileBuilder::Newest();
    AddExportItem(kIdRouteExport);
    Add(kIdRouteClose, "&Close (Deactivate Route)", kModifies,
        [] { GetFrameHost().SetActiveGpsRoute(nullptr); });
    Add(kIdRouteDelete, "&Delete Route...", kModifies, [this] { DeleteActiveRoute(); });
    Add(kIdRouteReverse, "Re&verse Route", kModifies, [&] { route.Reverse(); });
    Add(kIdInsertWaypoint, "&Insert New Waypoint...", kModifies,
        [this] { PlaceWaypoint(m_view, m_view.ClientToGeo(m_point)); });
    m_menu.addSeparator();
    Add(kIdLegLabel, "Create Text &Label for Leg...", kModifies,
        [&] { m_view.AddTextLabel(m_point, leg.GetDistanceBearingText(false)); });
    Add(kIdRouteLabel, "Create &Text Label for Route...", kModifies,
        [&] { m_view.AddTextLabel(m_point, DescribeRoute(route)); });
    m_menu.addSeparator();
    Add(
        kIdLegProfile, "Build &Profile for Leg", kModifies,
        [&, profile] { profile->BuildProfile(leg); }, profile);
    Add(
        kIdRouteProfile, "&Build Profile for Route", kModifies,
        [&, profile] { profile->BuildProfile(route); }, profile);
    m_menu.addSeparator();
    Add(kIdRouteProperties, "P&roperties...", kModifies, [&] {
        if (route.EditName()) AnnounceGpsRoutesChanged();
    });
}

void CContextMenu::AddNoteItems(CKestNote& note) {
    CSidePanes* panes = CSidePanes::Newest();
    const auto edit = [&, panes] {
        GetFrameHost().ShowNotesView();
        panes->SelectNote(note, true);
    };
    Add(
        kIdNoteCut, "Cu&t", kModifies, [&, panes] { panes->CutNote(note); }, panes);
    Add(
        kIdNoteCopy, "&Copy", kKeepsDocument, [&, panes] { panes->CopyNote(note); }, panes);
    Add(
        kIdNoteDelete, "&Delete...", kModifies, [&, panes] { panes->DeleteNote(note); }, panes);
    m_menu.addSeparator();
    Add(kIdNoteEdit, "&Edit", kKeepsDocument, edit, panes);
}

void CContextMenu::AddLevelItems() {
    const CKestDoc& doc = m_view.GetDocument();
    for (int level = 1; level <= doc.m_nLevels; ++level) {
        // A single & in a menu text marks the shortcut letter, so one in a level's name is doubled
        // to show as itself. The level is captured by value because the loop variable changes.
        Mark(*Add(kIdLevelZero + level, doc.FormatLevelName(level).replace("&", "&&"),
                  kKeepsDocument, [this, level] { GoToLevel(level); }),
             level == m_view.GetLevel());
    }
    m_menu.addSeparator();
    AddMagnificationItems(*m_menu.addMenu("&Magnify Map"));
    if (!HasMapDescriptions(m_view)) return;
    m_menu.addSeparator();
    Add(kIdAboutMap, "&About This Map...", kKeepsDocument, [this] { m_view.ShowMapInfo(m_point); });
}

void CContextMenu::AddMagnificationItems(QMenu& menu) {
    for (int id = kIdFirstMagnification; const Magnification& entry : kMagnifications) {
        // MakeItem is used instead of Add because these go into the submenu. Capturing the entry
        // by reference holds, since it refers to the static table and not to a copy in the loop.
        QAction* item = MakeItem(id++, entry.text, kKeepsDocument,
                                 [&] { m_view.SetMagnification(entry.factor, true); });
        Mark(*item, entry.factor == m_view.GetMagnification());
        if (entry.factor == 1) menu.addSeparator();
        menu.addAction(item);
        if (entry.factor == 1) menu.addSeparator();
    }
}

void CContextMenu::AddExportItem(int id) {
    CGpsExporter* exporter = CGpsExporter::Newest();
    Add(
        id, "&Export to GPS...", kModifies, [exporter] { exporter->OnGpsExport(); }, exporter);
}

QAction* CContextMenu::Add(int id, const QString& text, Effect effect,
                           std::function<void()> command, bool enabled) {
    QAction* item = MakeItem(id, text, effect, std::move(command));
    item->setEnabled(enabled);
    m_menu.addAction(item);
    return item;
}

QAction* CContextMenu::MakeItem(int id, const QString& text, Effect effect,
                                std::function<void()> command) {
    // The main menu owns the items of the submenu as well, so they all live as long as it does.
    auto* item = new QAction(text, &m_menu);
    item->setObjectName(QString::number(id));
    // The command comes first: the cleanup forgets the hot objects and then redraws the map with
    // the command's result.
    QObject::connect(item, &QAction::triggered, item, [this, effect, command = std::move(command)] {
        command();
        EndObjectCommand(effect);
    });
    return item;
}

// Hot objects are cleared after every command, since the one under the mouse may just have been
// deleted. Commands that keep the document stop before it is marked as modified.
void CContextMenu::EndObjectCommand(Effect effect) {
    m_view.DropClickPoint();
    m_view.ClearHotObjects();
    m_view.Invalidate();
    if (effect == kKeepsDocument) return;
    m_view.GetDocument().SetModifiedFlag();
    m_view.RefreshObjects();
}

void CContextMenu::DeleteActiveRoute() {
    // The active route is reset only if the deletion went through, so that a refusal leaves it
    // active. The announcement is made either way.
    if (m_view.GetFrame().DeleteActiveGpsRoute()) GetFrameHost().SetActiveGpsRoute(nullptr);
    AnnounceGpsRoutesChanged();
}

void CContextMenu::GoToLevel(int level) {
    // The position is taken while the old level still shows, because the same pixel may mean
    // another place afterwards. The pointer is then moved to where that place now lies, so it
    // stays under the mouse.
    CGeoPoint point = m_view.ClientToGeo(m_point);
    m_view.GoTo(point, level);
    m_view.MovePointerTo(m_view.GeoToClient(point));
}

}  // namespace kest
