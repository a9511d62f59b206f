#pragma once

#include <vector>

#include <QTreeView>

#include "document/document_observer.h"
#include "views/panes/gps_list_model.h"

namespace kest {

class CKestGpsRoute;
class CPaneHost;

/// The table beside the object tree: all waypoints, sorted by any column, or those of one GPS
/// route in travel order.
class CGPSListView final : public QTreeView, private CDocumentObserver {
public:
    CGPSListView(CPaneHost& host, CKestView& map);
    ~CGPSListView() override;

    /// Null shows all waypoints.
    void ShowRoute(CKestGpsRoute* route);
    /// Makes the rows anew from the document. The same waypoints stay selected and focused.
    void FillList();

    bool HasSelection() const { return selectionModel()->hasSelection(); }
    /// From top to bottom.
    std::vector<CKestWaypoint*> GetSelectedItems() const;
    void FocusObject(const CKestObject* waypoint);

    // Without a waypoint, these three act on the selected rows.

    bool CopyWaypoints(CKestWaypoint* waypoint = nullptr);
    void CutWaypoints(CKestWaypoint* waypoint = nullptr);
    /// Asks first, except for a cut from the list of all waypoints.
    void DeleteWaypoints(CKestWaypoint* waypoint = nullptr, bool cut = false);
    /// In a route, they go after the focused row.
    void PasteWaypoints();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    enum class Removal { kNone, kFromRoute, kFromFile };

    void OnObjectDeleted(const CKestObject& object) override;
    void OnWaypointReplaced(const CKestWaypoint& old, CKestWaypoint& replacement) override;
    void OnGpsListChanged(const CKestObject* focus) override;

    void SetupColumns();
    void OnColumnClick(int column);
    std::vector<int> GetSelectedRows() const;
    void Select(const std::vector<CKestWaypoint*>& waypoints);
    void UpdateStatusText();

    Removal AskHowToRemove(bool cut) const;
    void RemoveSelectedRowsFromRoute();
    int GetInsertPosition() const;
    void GoToSelectedWaypoint();
    void OnProperties();

    CPaneHost& m_host;
    CKestView& m_map;
    CGpsListModel m_model;
    CKestGpsRoute* m_route = nullptr;
    CGpsListModel::Column m_sortColumn = CGpsListModel::kTimeOrLeg;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    /// The count last shown in the status bar, while it may still stand there.
    QString m_statusText;
    bool m_statusQueued = false;
};

}  // namespace kest
