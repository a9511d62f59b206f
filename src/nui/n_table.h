#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QTreeView>
#include <functional>
#include <utility>
#include <vector>

namespace kest {

class NTable;

/// Whether the first cell text sorts before the second.
using NCompareFunction = bool (*)(const QString& first, const QString& second);

/// By the number that each text starts with, in single precision.
bool NumberLess(const QString& first, const QString& second);
/// Ignoring case.
bool TextLess(const QString& first, const QString& second);

/// The rows of an NTable. Calls with a row or column out of range do nothing. Inserting and
/// deleting rows stops the table from drawing until Refresh.
class NTableData : public QAbstractTableModel {
public:
    enum Direction { kUnsorted = -1, kDescending = 0, kAscending = 1 };
    using Listener = std::function<void(NTableData& data, int value)>;

    NTableData(NTable* table, int columnCount);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    void InsertRow(int index);
    void DeleteRow(int index);
    void DeleteAllRows();
    void Refresh();

    QString GetItemText(int row, int column) const;
    void SetItemText(int row, int column, const QString& text);
    void SetColumnTitle(int column, const QString& title);

    NCompareFunction GetCompareFunction(int column) const;
    void SetCompareFunction(int column, NCompareFunction compare);
    /// With `compare`, or else the column's function; without either nothing happens. The selection
    /// stays at its row numbers.
    void Sort(int column, Direction direction, NCompareFunction compare = nullptr);
    /// What a click on a header does: ascending for a new column, else the other way round.
    void OnColumnClick(int column);
    int GetSortColumn() const { return m_sortColumn; }
    Direction GetSortDirection() const { return m_direction; }

    /// The listener is called whenever rows become selected.
    void SetListener(Listener listener) { m_listener = std::move(listener); }
    void NotifySelectionChanged(int value);
    /// -1 when there is none.
    int GetFocusedRow() const;
    /// In ascending order.
    std::vector<int> GetSelectedRows() const;
    int GetSelectedCount() const { return static_cast<int>(GetSelectedRows().size()); }
    void ClearSelection();
    void SetSingleSelection(bool single);
    bool IsMultiSelection() const;

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Column {
        QString title;
        NCompareFunction compare = nullptr;
    };

    bool HasRow(int row) const { return row >= 0 && row < GetRowCount(); }
    bool HasColumn(int column) const { return column >= 0 && column < GetColumnCount(); }
    void SetDrawing(bool on);
    void QuickSort(int first, int last, NCompareFunction compare);
    int Partition(int first, int last, NCompareFunction compare);
    bool SortsBefore(int row, int other, NCompareFunction compare) const;
    /// The header's arrow shows the order of the last sort that took place.
    void ShowSortIndicator();

    QPointer<QTreeView> m_table;
    std::vector<Column> m_columns;
    std::vector<QStringList> m_rows;
    Listener m_listener;
    int m_sortColumn = -1;
    Direction m_direction = kUnsorted;
    struct {
        int column = -1;
        Direction direction = kUnsorted;
    } m_sorted;
};

/// A list with column headers that keeps no texts of its own, and sorts on a click on a header.
class NTable : public QTreeView {
public:
    explicit NTable(QWidget* parent = nullptr);

    /// The data stays the caller's; either may be destroyed first.
    void SetData(NTableData* data);

protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    QPointer<NTableData> m_data;
};

}  // namespace kest
