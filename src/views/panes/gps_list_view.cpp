/*
 * Shows waypoints as a flat table and turns keys, clicks and menu choices into changes to the
 * document or to the route on show. FillList rebuilds the rows after a change of route, a click on
 * a heading or a notice that the list changed, and carries selection and focus across by waypoint.
 * Between a deletion and the next refill, OnObjectDeleted blanks the rows concerned so that their
 * pointers are not followed. Whether m_route is set decides if sorting works, what a removal asks
 * and where new waypoints go.
 */
#include "views/panes/gps_list_view.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include <QHeaderView>
#include <QKeyEvent>

#include "document/kest_doc.h"
#include "platform/services/prompts.h"
#include "platform/services/status.h"
#include "views/kest_view.h"
#include "views/panes/gps_clipboard.h"
#include "views/panes/pane_input.h"

namespace kest {
namespace {

enum Id {
    kIdCut = 33103,
    kIdCopy = 33104,
    kIdPaste = 33105,
    kIdDelete = 33106,
    kIdImportWizard = 33107,
    kIdExportWizard = 33108,
    kIdInsertWaypoint = 33109,
    kIdProperties = 33111,
};

constexpr QSize kIconSize(16, 16);
/// The usual column widths suit a font whose digits are this many pixels wide.
constexpr double kUsualDigitWidth = 6;

}  // namespace

CGPSListView::CGPSListView(CPaneHost& host, CKestView& map)
    : m_host(host), m_map(map), m_model(map) {
    setModel(&m_model);
    setRootIsDecorated(false);
    // Lets the view measure one row in place of all, which matters with many thousands of them.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(ExtendedSelection);
    setIconSize(kIconSize);
    setFrameShape(NoFrame);

    header()->setSectionsMovable(false);
    // With digits 9 pixels wide the scale is 1.5, and the name column grows from 125 to 188
    // pixels. A narrower font does not shrink the columns, as the scale is held at 1 or more.
    const double scale = QFontMetricsF(font()).horizontalAdvance('0') / kUsualDigitWidth;
    for (int column = 0; column < CGpsListModel::kColumnCount; ++column)
        setColumnWidth(column, qRound(CGpsListModel::GetUsualWidth(column) * std::max(scale, 1.0)));
    SetupColumns();

    connect(header(), &QHeaderView::sectionClicked, this, &CGPSListView::OnColumnClick);
    connect(this, &QTreeView::doubleClicked, this, &CGPSListView::GoToSelectedWaypoint);
}

// The model is a member, so it is destroyed before the base class. Detaching it here keeps the
// base from holding a model that is already gone.
CGPSListView::~CGPSListView() { setModel(nullptr); }

void CGPSListView::ShowRoute(CKestGpsRoute* route) {
    // Not owned. OnObjectDeleted resets it to null when the route is deleted.
    m_route = route;
    FillList();
}

void CGPSListView::FillList() {
    // Read before the refill, because the model's reset clears both the selection and the current
    // row.
    const std::vector<CKestWaypoint*> selected = GetSelectedItems();
    const int focusedRow = currentIndex().row();
    const CKestWaypoint* focused = m_model.GetWaypoint(focusedRow);

    if (m_route) {
        m_model.ShowRoute(m_route->GetWaypoints());
    } else {
        const CKestDoc& document = m_map.GetDocument();
        std::vector<CKestWaypoint*> shown;
        for (CKestWaypoint* waypoint : document.m_rootGroup.m_lstWaypoints) {
            if (!document.IsAwaitingName(waypoint)) shown.push_back(waypoint);
        }
        m_model.ShowSorted(std::move(shown), m_sortColumn, m_sortOrder);
    }
    SetupColumns();

    // Selection comes first and focus second: Select replaces the selection, while FocusObject
    // moves the current row without touching it.
    Select(selected);
    if (focused) {
        FocusObject(focused);
        // Scrolls to the old row number, not to where the focused waypoint went, so the view stays
        // about where it was after a new sort. If the list is now shorter than that, the index is
        // invalid and nothing scrolls.
        scrollTo(m_model.index(focusedRow, 0));
    }
    // A reason other than this one would make the first row the focused one.
    if (isVisible()) setFocus(Qt::MouseFocusReason);
    UpdateStatusText();
    // The work that changed the rows may still put back the message that it found, which
    // would be the count from before; the count comes again once that work has ended.
    if (!std::exchange(m_statusQueued, true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_statusQueued = false;
                UpdateStatusText();
            },
            Qt::QueuedConnection);
    }
}

void CGPSListView::SetupColumns() {
    // A route keeps its travel order, so its headings take no clicks. The sort column and order
    // stay stored for the return to all waypoints.
    header()->setSectionsClickable(!m_route);
    header()->setSortIndicatorShown(!m_route);
    // The header draws its arrow pointing down for what it calls ascending; the list points it up
    // for rows that go from the least to the greatest, as file lists do.
    const bool up = m_sortOrder == Qt::AscendingOrder;
    header()->setSortIndicator(m_sortColumn, up ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void CGPSListView::OnColumnClick(int column) {
    // Compared before m_sortColumn is overwritten. The first click on a new column sorts
    // ascending, the second descending and the third ascending again.
    const bool reverse = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
    m_sortOrder = reverse ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = static_cast<CGpsListModel::Column>(column);
    FillList();
}

std::vector<int> CGPSListView::GetSelectedRows() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            // Rows of deleted waypoints may still be selected until the next refill; they are left
            // out here, so callers get only rows with a live waypoint.
            if (m_model.GetWaypoint(row)) rows.push_back(row);
        }
    }
    // The ranges come in the order in which they were selected. RemoveSelectedRowsFromRoute needs
    // sorted rows for its binary search, and GetSelectedItems promises them from top to bottom.
    std::ranges::sort(rows);
    return rows;
}

// A waypoint that a route passes twice appears twice if both of its rows are selected.
std::vector<CKestWaypoint*> CGPSListView::GetSelectedItems() const {
    std::vector<CKestWaypoint*> waypoints;
    for (const int row : GetSelectedRows()) waypoints.push_back(m_model.GetWaypoint(row));
    return waypoints;
}

// Joins neighboring rows into one range, which is far cheaper than a range for each row. If the
// wanted waypoints lie on rows 2, 3, 4 and 7, the ranges are 2 to 4 and 7 to 7. Erasing each
// waypoint as it is found selects only its first row, and lets the search stop once none is left.
// Past the last row GetWaypoint gives null, which is not among the wanted ones, so the inner loop
// ends there.
void CGPSListView::Select(const std::vector<CKestWaypoint*>& waypoints) {
    std::unordered_set<const CKestWaypoint*> wanted(waypoints.begin(), waypoints.end());
    QItemSelection selection;
    for (int row = 0; row < m_model.rowCount() && !wanted.empty(); ++row) {
        const int first = row;
        while (wanted.erase(m_model.GetWaypoint(row)) > 0) ++row;
        if (row > first) {
            selection.select(m_model.index(first, 0),
                             m_model.index(row - 1, CGpsListModel::kColumnCount - 1));
        }
    }
    // One call for all ranges replaces the old selection in a single step; an empty list just
    // clears it.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void CGPSListView::FocusObject(const CKestObject* waypoint) {
    const int row = m_model.FindRow(waypoint);
    if (row >= 0)
        selectionModel()->setCurrentIndex(m_model.index(row, 0), QItemSelectionModel::NoUpdate);
}

void CGPSListView::selectionChanged(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
    QTreeView::selectionChanged(selected, deselected);
    UpdateStatusText();
}

void CGPSListView::UpdateStatusText() {
    // While this view is hidden, the status bar may belong to another one.
    if (!isVisible()) return;
    const size_t selected = GetSelectedRows().size();
    const size_t all = m_map.GetDocument().m_rootGroup.m_lstWaypoints.size();
    m_statusText = selected > 0 ? QString("%1 waypoint(s) selected").arg(selected)
                                : QString("%1 waypoint(s) in this file").arg(all);
    SetStatusMessage(m_statusText);
}

void CGPSListView::showEvent(QShowEvent* event) {
    QTreeView::showEvent(event);
    // Spontaneous events come from the window system, for instance when the window is minimized or
    // restored. The pane has not changed its view then, so the message stays as it is.
    if (!event->spontaneous()) UpdateStatusText();
}

/// The count would go stale while another view takes this one's place.
void CGPSListView::hideEvent(QHideEvent* event) {
    QTreeView::hideEvent(event);
    if (event->spontaneous() || m_statusText.isEmpty()) return;
    // Forgets the count, and clears the status bar only if the count still stands there, so that a
    // message from elsewhere survives.
    if (GetStatusMessage() == std::exchange(m_statusText, {})) ResetStatusMessage();
}

void CGPSListView::OnObjectDeleted(const CKestObject& object) {
    // From here until another route is shown, a refill lists all waypoints.
    if (&object == m_route) m_route = nullptr;
    if (object.m_nType == KestObjectType::Waypoint) m_model.Forget(object);
}

void CGPSListView::OnWaypointReplaced(const CKestWaypoint& old, CKestWaypoint& replacement) {
    m_model.Replace(old, replacement);
}

void CGPSListView::OnGpsListChanged(const CKestObject* focus) {
    FillList();
    // Must follow the refill, as it looks the object up in the new rows. With null, the focus that
    // FillList restored remains.
    if (focus) FocusObject(focus);
}

bool CGPSListView::CopyWaypoints(CKestWaypoint* waypoint) {
    return CopyGpsText(waypoint ? std::vector{waypoint} : GetSelectedItems());
}

void CGPSListView::CutWaypoints(CKestWaypoint* waypoint) {
    // Nothing is removed unless the copy succeeded; otherwise the waypoints would be lost.
    if (CopyWaypoints(waypoint)) DeleteWaypoints(waypoint, true);
}

void CGPSListView::DeleteWaypoints(CKestWaypoint* waypoint, bool cut) {
    const Removal removal = AskHowToRemove(cut);
    if (removal == Removal::kNone || (!waypoint && !HasSelection())) return;

    CKestDoc& doc = m_map.GetDocument();
    if (removal == Removal::kFromFile) {
        const std::vector chosen = waypoint ? std::vector{waypoint} : GetSelectedItems();
        // Gathered in full before the first deletion, because each deletion may blank rows that
        // the selection is read from. The set also keeps the test quick for each waypoint in the
        // file.
        const std::unordered_set doomed(chosen.begin(), chosen.end());
        doc.m_rootGroup.DeleteWaypoints([&](CKestWaypoint* each) { return doomed.contains(each); });
    } else if (waypoint) {
        // AskHowToRemove answers kFromRoute only while a route is shown, so both this branch and
        // the next one rely on m_route.
        m_route->RemoveWaypoint(waypoint, 0);
    } else {
        RemoveSelectedRowsFromRoute();
    }
    doc.OnObjectsChanged(nullptr, true);
    m_map.Invalidate();
}

CGPSListView::Removal CGPSListView::AskHowToRemove(bool cut) const {
    // In the list of all waypoints there is no route to keep them in, so the only choice is
    // between the file and nothing, and a cut goes ahead without a question.
    if (!m_route) {
        const bool sure =
            cut || AskOkCancel("Are you sure you want to delete the selected waypoint(s)?",
                               kWarningCaption, Icon::Warning);
        return sure ? Removal::kFromFile : Removal::kNone;
    }
    const QString question =
        QString(
            "Do you want to %1 the selected waypoint(s) entirely from this file?\n"
            "(Choose 'No' to just %2 them from this route)")
            .arg(cut ? "cut" : "delete", cut ? "cut" : "remove");
    const Answer answer =
        Ask({question, kWarningCaption, Buttons::YesNoCancel, Icon::Question, Answer::No});
    if (answer == Answer::Cancel) return Removal::kNone;
    return answer == Answer::Yes ? Removal::kFromFile : Removal::kFromRoute;
}

/// By row, because a route may pass a waypoint again on a row that is not selected.
void CGPSListView::RemoveSelectedRowsFromRoute() {
    // The counter pairs each waypoint with its row, which works because ShowRoute keeps the order
    // of the route. With rows 1 and 3 selected in A, B, C, B, what remains is A, C.
    const std::vector<int> rows = GetSelectedRows();
    int row = 0;
    m_route->ReplaceWaypoints([&](CKestWaypoint* waypoint) {
        return std::ranges::binary_search(rows, row++) ? nullptr : waypoint;
    });
    // The removed waypoints are still in the file, and the route may pass them on other rows. A
    // refill that found them selected would select those rows instead.
    clearSelection();
}

int CGPSListView::GetInsertPosition() const {
    if (!m_route) return 0;
    // Rows count from 0 and route positions from 1, so the focused row 2 is position 3, and what
    // goes after it gets position 4. Without a focused row, the new waypoint goes to the end of
    // the route.
    return currentIndex().isValid() ? currentIndex().row() + 2 : m_route->GetWaypointCount() + 1;
}

void CGPSListView::PasteWaypoints() { PasteGpsText(GetInsertPosition()); }

void CGPSListView::GoToSelectedWaypoint() {
    // Of several selected rows, the topmost one counts.
    const std::vector<CKestWaypoint*> selected = GetSelectedItems();
    if (selected.empty()) return;
    if (selected.front()->IsInCurrentRegion())
        return m_map.ShowPoint(selected.front()->GetPosition());
    ShowWarning(
        "Can't go to this waypoint because it is not within the current region's boundary.");
}

void CGPSListView::OnProperties() {
    // Without a current row the index gives -1, GetWaypoint gives null, and nothing opens.
    if (CKestWaypoint* waypoint = m_model.GetWaypoint(currentIndex().row())) waypoint->Edit(false);
}

void CGPSListView::keyPressEvent(QKeyEvent* event) {
    // The map has the first claim on a key; what it takes does not reach the list.
    if (PassKeyToMap(m_map, *event)) return;
    if (event->matches(QKeySequence::Cut)) return CutWaypoints();
    if (event->matches(QKeySequence::Copy)) return void(CopyWaypoints());
    if (event->matches(QKeySequence::Paste)) return PasteWaypoints();
    switch (event->key()) {
    case Qt::Key_Delete:
        return DeleteWaypoints();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return GoToSelectedWaypoint();
    default:
        return QTreeView::keyPressEvent(event);
    }
}

void CGPSListView::contextMenuEvent(QContextMenuEvent* event) {
    // The part of a text after the tab only shows the shortcut; keyPressEvent acts on the key
    // itself.
    CPaneMenu menu(*this);
    menu.Add(kIdProperties, "P&roperties...", [this] { OnProperties(); });
    menu.AddSeparator();
    menu.Add(kIdCut, "Cu&t\tCtrl+X", [this] { CutWaypoints(); });
    menu.Add(kIdCopy, "&Copy\tCtrl+C", [this] { CopyWaypoints(); });
    menu.Add(kIdPaste, "&Paste\tCtrl+V", [this] { PasteWaypoints(); });
    menu.Add(kIdDelete, "&Delete...\tDel", [this] { DeleteWaypoints(); });
    menu.AddSeparator();
    menu.Add(kIdInsertWaypoint, m_route ? "Insert New &Waypoint..." : "New Waypoint...",
             [this] { m_map.AddWaypoint({.routePosition = GetInsertPosition()}); });
    menu.AddWizards(m_host, kIdImportWizard, kIdExportWizard);
    // The point is the top left corner of the focused row on the screen. Without one the rectangle
    // is empty, and the corner of the list serves instead.
    menu.Run(*event, viewport()->mapToGlobal(visualRect(currentIndex()).topLeft()));
}

}  // namespace kest
