#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <optional>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace kest {

class CKestObject;
class CKestView;
class CKestWaypoint;

/// The rows of the GPS list. A cell's text is made when it is shown, so that refilling costs
/// little even with many thousands of waypoints.
class CGpsListModel final : public QAbstractTableModel {
public:
    enum Column {
        kName,
        kFirstCoordinate,
        kSecondCoordinate,
        kElevation,
        kTimeOrLeg,
        kInRegion,
        kInSelection,
        kToAnchor,
        kMessage,
        kColumnCount,
    };

    /// `map` gives the print/export area and the compass anchor.
    explicit CGpsListModel(const CKestView& map);

    /// Keeps the order, and shows the legs in place of the times.
    void ShowRoute(std::vector<CKestWaypoint*> waypoints);
    void ShowSorted(const std::vector<CKestWaypoint*>& waypoints, Column column,
                    Qt::SortOrder order);

    /// Null for a row that does not exist, or whose waypoint has been deleted.
    CKestWaypoint* GetWaypoint(int row) const;
    /// The first row that shows `waypoint`, or -1.
    int FindRow(const CKestObject* waypoint) const;
    void Replace(const CKestWaypoint& old, CKestWaypoint& replacement);
    /// Leaves its rows blank until the next refill. Takes constant time.
    void Forget(const CKestObject& waypoint) { m_deleted.insert(&waypoint); }

    static int GetUsualWidth(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int column, Qt::Orientation orientation, int role) const override;

private:
    /// A column orders by the number or by the first text; the name settles ties.
    using SortKey = std::tuple<double, QString, QString>;

    void SetRows(std::vector<CKestWaypoint*> rows, bool route);
    SortKey GetSortKey(const CKestWaypoint& waypoint, Column column) const;
    QString GetText(int row, Column column) const;
    std::optional<bool> IsInSelection(const CKestWaypoint& waypoint) const;
    std::optional<uint32_t> GetFeetToAnchor(const CKestWaypoint& waypoint) const;

    const CKestView& m_map;
    const QIcon m_icon;
    std::vector<CKestWaypoint*> m_rows;
    std::unordered_set<const CKestObject*> m_deleted;
    bool m_route = false;
};

}  // namespace kest
