/*
 * Holds rows of cell texts as a Qt model and sorts them in place, while the view draws them and
 * passes on clicks and selections. A click on a header goes through OnColumnClick to Sort, which
 * orders the rows with QuickSort and Partition and ends in Refresh. Inserting and deleting switch
 * the view's updates off, so a batch of such changes has to end with Refresh or with a sort that
 * takes place. Model and view hold guarded pointers to each other and check them before use.
 */
#include "nui/n_table.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/base/number_text.h"

namespace kest {

bool NumberLess(const QString& first, const QString& second) {
    const auto number = [](const QString& text) {
        // Single precision makes close large numbers equal: 16777217 rounds to 16777216, so
        // neither of the two sorts before the other.
        return static_cast<float>(LeadingDouble(text.toStdString()));
    };
    return number(first) < number(second);
}

bool TextLess(const QString& first, const QString& second) {
    return first.compare(second, Qt::CaseInsensitive) < 0;
}

// A negative count becomes 0, as it would otherwise turn into a huge vector size.
NTableData::NTableData(NTable* table, int columnCount)
    : m_table(table), m_columns(std::max(columnCount, 0)) {}

// An index equal to the row count appends. The new row gets an empty text for each column, which
// lets SetItemText and SortsBefore index into it without a check of their own.
void NTableData::InsertRow(int index) {
    if (index < 0 || index > GetRowCount()) return;
    SetDrawing(false);
    beginInsertRows({}, index, index);
    m_rows.emplace(m_rows.begin() + index, GetColumnCount());
    endInsertRows();
}

// GetFocusedRow is -1 without a view, so a valid index can equal it only while there is a view to
// ask for its selection model.
void NTableData::DeleteRow(int index) {
    if (!HasRow(index)) return;
    SetDrawing(false);
    // Or Qt would select a neighbour, and the listener hear of a choice that nobody made.
    if (index == GetFocusedRow()) m_table->selectionModel()->clearCurrentIndex();
    beginRemoveRows({}, index, index);
    m_rows.erase(m_rows.begin() + index);
    endRemoveRows();
}

void NTableData::DeleteAllRows() {
    SetDrawing(false);
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void NTableData::Refresh() {
    // Without rows or columns there is no corner index to report, but drawing still has to be
    // switched on again.
    if (hasIndex(0, 0))
        emit dataChanged(index(0, 0), index(GetRowCount() - 1, GetColumnCount() - 1));
    SetDrawing(true);
}

void NTableData::SetDrawing(bool on) {
    if (m_table) m_table->setUpdatesEnabled(on);
}

QString NTableData::GetItemText(int row, int column) const {
    return HasRow(row) ? m_rows[row].value(column) : QString();
}

void NTableData::SetItemText(int row, int column, const QString& text) {
    if (!HasRow(row) || !HasColumn(column)) return;
    m_rows[row][column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

void NTableData::SetColumnTitle(int column, const QString& title) {
    if (!HasColumn(column)) return;
    m_columns[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

NCompareFunction NTableData::GetCompareFunction(int column) const {
    return HasColumn(column) ? m_columns[column].compare : nullptr;
}

void NTableData::SetCompareFunction(int column, NCompareFunction compare) {
    if (HasColumn(column)) m_columns[column].compare = compare;
}

void NTableData::OnColumnClick(int column) {
    // Repeated clicks on one column give ascending, descending, ascending. The click is remembered
    // even when Sort then declines, whereas m_sorted changes only in a sort that takes place.
    m_direction = column == m_sortColumn && m_direction == kAscending ? kDescending : kAscending;
    m_sortColumn = column;
    Sort(column, m_direction);
    // The header has already turned its arrow, even for a column that does not sort.
    ShowSortIndicator();
}

void NTableData::ShowSortIndicator() {
    if (!m_table) return;
    // Before the first sort the column is -1, for which Qt shows no arrow.
    m_table->header()->setSortIndicator(m_sorted.column, m_sorted.direction == kDescending
                                                             ? Qt::DescendingOrder
                                                             : Qt::AscendingOrder);
}

void NTableData::Sort(int column, Direction direction, NCompareFunction compare) {
    if (!compare) compare = GetCompareFunction(column);
    if (!compare || !HasColumn(column)) return;
    // SortsBefore reads both of these, so they must be set before QuickSort starts.
    m_sortColumn = column;
    m_direction = direction;
    m_sorted = {column, direction};
    QuickSort(0, GetRowCount() - 1, compare);
    ShowSortIndicator();
    // This reports changed texts, not moved rows, and so the view leaves the selection at its row
    // numbers.
    Refresh();
}

bool NTableData::SortsBefore(int row, int other, NCompareFunction compare) const {
    // Equal texts make a strict function return false, which counts as "before" when descending:
    // two equal rows then each sort before the other.
    return compare(m_rows[row][m_sortColumn], m_rows[other][m_sortColumn]) ==
           (m_direction == kAscending);
}

// Not std::sort, which may run out of bounds with a function that is no strict ordering.
void NTableData::QuickSort(int first, int last, NCompareFunction compare) {
    // Ranges of three or more rows are split here and a remaining pair is put in order below. An
    // empty table arrives as 0 to -1 and passes through untouched.
    while (last - first > 1) {
        const int pivot = Partition(first, last, compare);
        // Recursing into the smaller side keeps the stack shallow when many cells are equal.
        if (pivot - first < last - pivot) {
            // The call gets the old first and the loop keeps the rest: in 0 to 9 with the pivot at
            // 3, the call sorts 0 to 2 and the loop goes on with 4 to 9.
            QuickSort(std::exchange(first, pivot + 1), pivot - 1, compare);
        } else {
            QuickSort(pivot + 1, std::exchange(last, pivot - 1), compare);
        }
    }
    if (last - first == 1 && !SortsBefore(first, last, compare)) m_rows[first].swap(m_rows[last]);
}

// The middle row is parked at the end as the pivot, and its final place is returned. Ascending, 5
// 1 4 2 3 becomes 5 1 3 2 4, then 2 1 3 5 4 after one swap, and 2 1 3 4 5 with the pivot at index
// 3. The two scans stop at each other, so whatever compare answers, no index leaves the range.
int NTableData::Partition(int first, int last, NCompareFunction compare) {
    m_rows[(first + last) / 2].swap(m_rows[last]);
    int left = first;
    for (int right = last - 1; left < right;) {
        while (left <= right && SortsBefore(left, last, compare)) ++left;
        while (left < right && !SortsBefore(right, last, compare)) --right;
        if (left < right) m_rows[left].swap(m_rows[right]);
    }
    m_rows[left].swap(m_rows[last]);
    return left;
}

void NTableData::NotifySelectionChanged(int value) {
    if (m_listener) m_listener(*this, value);
}

int NTableData::GetFocusedRow() const { return m_table ? m_table->currentIndex().row() : -1; }

std::vector<int> NTableData::GetSelectedRows() const {
    std::vector<int> rows;
    // A view has no selection model until it has been given a model.
    if (!m_table || !m_table->selectionModel()) return rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::ranges::sort(rows);
    return rows;
}

void NTableData::ClearSelection() {
    if (m_table) m_table->clearSelection();
}

void NTableData::SetSingleSelection(bool single) {
    if (m_table)
        m_table->setSelectionMode(single ? QTreeView::SingleSelection
                                         : QTreeView::ExtendedSelection);
}

bool NTableData::IsMultiSelection() const {
    return m_table && m_table->selectionMode() != QTreeView::SingleSelection;
}

int NTableData::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children; any other answer would turn the flat
    // list into a tree.
    return parent.isValid() ? 0 : GetRowCount();
}

int NTableData::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GetColumnCount();
}

QVariant NTableData::data(const QModelIndex& index, int role) const {
    return role == Qt::DisplayRole ? GetItemText(index.row(), index.column()) : QVariant();
}

QVariant NTableData::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool isTitle =
        orientation == Qt::Horizontal && role == Qt::DisplayRole && HasColumn(section);
    return isTitle ? m_columns[section].title : QVariant();
}

NTable::NTable(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(ExtendedSelection);
    header()->setSectionsMovable(false);
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    header()->setSortIndicatorShown(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_data) m_data->OnColumnClick(column);
    });
}

void NTable::SetData(NTableData* data) {
    m_data = data;
    setModel(data);
    // The header of a QTreeView takes no clicks by default, and sectionClicked depends on them.
    header()->setSectionsClickable(true);
}

void NTable::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTreeView::selectionChanged(selected, deselected);
    // A change that only deselects, such as ClearSelection, is not reported.
    if (m_data && !selected.isEmpty()) m_data->NotifySelectionChanged(0);
}

}  // namespace kest
