/*
 * Arranges the map, overviews, 3D view, print sheet and side pane in nested splitters. PaneLayout
 * holds what is shown and how large it is; a command or a dragged bar changes it, and RecalcPanes
 * turns it into splitter sizes and notifies the features. The lower overview pane is shared:
 * opening the print sheet ends the magnifier and the reverse. The map's export area decides
 * whether the sheet comes back when the magnifier or the column changes.
 */
#include "shell/frame/frame_panes.h"

#include <algorithm>

#include <QApplication>

#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/pane_splitter_wnd.h"
#include "views/empty_view.h"
#include "views/overview_view.h"

namespace kest {
namespace {

/// The pane itself or the first of its controls that takes the keyboard; null if none does.
QWidget* FindFocusTarget(QWidget* pane) {
    if (!pane || !pane->isVisible()) return nullptr;
    // The pane comes first, then its descendants at every depth. Widgets that take focus by click
    // only are passed over.
    for (QWidget* widget : QWidgetList{pane} + pane->findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            return widget;
    }
    return nullptr;
}

}  // namespace

CFramePanes::CFramePanes(CMainFrame& frame)
    : m_frame(frame),
      m_mapView(new CKestView(frame.GetApp(), frame, frame.GetActiveDocument())),
      m_upperOverview(new COverviewView(frame.GetApp(), frame.GetActiveDocument())),
      m_lowerOverview(new COverviewView(frame.GetApp(), frame.GetActiveDocument())) {
    m_mapView->SetOverviews(*m_upperOverview, *m_lowerOverview);
    BuildSplitters();
    // SetSidePaneView falls back on this view, so it must exist before any other is asked for.
    SetSideView(SidePaneViewType::kEmpty, new CEmptyView);

    m_rootSplitter->OnBarDragged([this] { OnSidePaneDragged(); });
    m_3dSplitter->OnBarDragged([this] {
        const int dragged = m_3dSplitter->GetPaneSize(0);
        // Once the 3D view leaves no more than the overviews' width, they are hidden. With a width
        // of 1000 and overviews of 200, that happens from 800 on.
        if (dragged >= width() - COverviewView::kPaneSize.width()) ShowOverviewMaps(false);
        m_layout.Drag3DView(dragged, width());
        RecalcPanes();
    });
    m_sideSplitter->OnBarDragged([this] {
        m_layout.DragTree(m_sideSplitter->GetPaneSize(0), width());
        RecalcPanes();
    });
}

CFramePanes::~CFramePanes() {
    delete m_3dSplitter->GetView(0);
    // The side pane goes before the root splitter, which still holds the map views.
    delete m_sideSplitter;
    delete m_rootSplitter;
}

void CFramePanes::BuildSplitters() {
    // Built from the inside out. The places left null are filled later by Set3DView, SetObjectTree
    // and SetSideView.
    const auto split = [](Qt::Orientation orientation, QWidget* first, QWidget* second) {
        auto* splitter = new CPaneSplitterWnd(orientation);
        if (first) splitter->AddView(0, first);
        if (second) splitter->AddView(1, second);
        return splitter;
    };
    m_overviewSplitter = split(Qt::Vertical, m_upperOverview, m_lowerOverview);
    m_mapSplitter = split(Qt::Horizontal, m_mapView, m_overviewSplitter);
    m_3dSplitter = split(Qt::Horizontal, nullptr, m_mapSplitter);
    m_sideSplitter = split(Qt::Horizontal, nullptr, nullptr);
    m_rootSplitter = split(Qt::Vertical, m_3dSplitter, m_sideSplitter);
    m_rootSplitter->setParent(this);
    m_overviewSplitter->LockBar();
    m_mapSplitter->LockBar();
}

void CFramePanes::RecalcPanes() {
    constexpr int kBar = CFlatSplitterWnd::kBarWidth;
    constexpr int kUpperOverviewHeight = COverviewView::kPaneSize.height();
    const PaneLayout::Sizes sizes = m_layout.Divide(size());
    // The column includes the bar beside it, since the 3D splitter's second pane must hold the
    // map, that bar and the overviews. It is 0 when they are hidden.
    const int overviewColumn = IsOverviewShown() ? kBar + sizes.overviewWidth : 0;

    m_rootSplitter->setGeometry(rect());
    m_rootSplitter->SetPaneSizes(sizes.upperHeight, sizes.sidePaneHeight);
    m_3dSplitter->SetPaneSizes(sizes.view3DWidth, sizes.mapWidth + overviewColumn);
    m_mapSplitter->SetPaneSizes(sizes.mapWidth, sizes.overviewWidth);
    m_overviewSplitter->SetPaneSizes(kUpperOverviewHeight,
                                     std::max(sizes.upperHeight - kUpperOverviewHeight - kBar, 1));
    m_sideSplitter->SetPaneSizes(sizes.treeWidth, sizes.sideViewWidth);
    m_frame.Notify(&CFrameFeature::OnPanesResized);
}

void CFramePanes::OnLayoutChanged() {
    // The frame's least size is settled first, as it may change the size that the panes then
    // divide.
    m_frame.EnsureMinSize();
    RecalcPanes();
}

bool CFramePanes::IsExportAreaShown() const { return m_mapView->GetShownSheet() != nullptr; }

void CFramePanes::ShowOverviewMaps(bool show) {
    // Only showing is refused beside the 3D view; hiding always goes through.
    if (show == IsOverviewShown() || (show && Is3DViewShown())) return;
    m_layout.overviewShown = show;
    OnLayoutChanged();
    if (IsExportAreaShown()) show ? ShowPrintSheet() : ClosePrintSheet();
}

void CFramePanes::ShowMagnifier(bool show) {
    if (show == m_magnifierShown) return;
    if (show) {
        // The order matters: with an export area shown, opening the column also opens the print
        // sheet, which must then be closed again.
        ShowOverviewMaps(true);
        ClosePrintSheet();
    }
    // Set only now because ShowPrintSheet, which the lines above may reach, clears it.
    m_magnifierShown = show;
    if (show) return;
    m_mapView->UpdateMagnifier();
    // The lower pane is free again, so the sheet returns if the export area is still shown.
    if (IsExportAreaShown()) ShowPrintSheet();
}

void CFramePanes::ShowPrintSheet() {
    if (m_printSheet || !m_makePrintSheet) return;
    // Set directly, since ShowOverviewMaps would call back into this method. Beside the 3D view
    // the sheet is still made, but its column stays hidden.
    m_layout.overviewShown = !Is3DViewShown();
    m_magnifierShown = false;
    m_mapView->UpdateMagnifier();

    m_printSheet = m_makePrintSheet();
    m_overviewSplitter->AddView(1, m_printSheet);
    m_overviewSplitter->ShowView(1, m_printSheet);
    OnLayoutChanged();
    m_upperOverview->Invalidate();
}

void CFramePanes::ClosePrintSheet() {
    if (!m_printSheet) return;
    // An earlier sheet may still await its deferred deletion. The QPointer is null if that has
    // already happened.
    delete m_closedPrintSheet;
    m_closedPrintSheet = std::exchange(m_printSheet, nullptr);
    m_closedPrintSheet->deleteLater();
    m_overviewSplitter->ShowView(1, m_lowerOverview);
    m_frame.EnsureMinSize();
    m_upperOverview->Invalidate();
    m_lowerOverview->Invalidate();
}

void CFramePanes::DeletePrintSheet() {
    ClosePrintSheet();
    // ClosePrintSheet has moved an open sheet into this pointer. Deleting it now also drops its
    // pending deferred deletion.
    delete m_closedPrintSheet;
}

void CFramePanes::Set3DView(QWidget* view) { m_3dSplitter->AddView(0, view); }

void CFramePanes::Show3DPane(bool show) {
    m_layout.view3DShown = show;
    OnLayoutChanged();
}

void CFramePanes::SetObjectTree(QWidget* tree) { m_sideSplitter->AddView(0, tree); }

void CFramePanes::SetSideView(SidePaneViewType type, QWidget* view) {
    m_sideViews[type] = view;
    m_sideSplitter->AddView(1, view);
}

void CFramePanes::ShowSidePane(bool show) {
    if (show == IsSidePaneShown()) return;
    // Moves the keyboard focus to the map before the pane that holds it is hidden.
    if (m_sideSplitter->isAncestorOf(window()->focusWidget())) m_mapView->setFocus();
    m_layout.sidePaneShown = show;
    OnLayoutChanged();
    ActivateSideView(SidePaneViewType::kEmpty);
}

void CFramePanes::ShowSideView(SidePaneViewType type) {
    if (!HasSideView(type)) return;
    // Opening the pane activates the empty view, so the wanted one must follow. Features then hear
    // of kEmpty first and of `type` second; if the pane was already open, only of `type`.
    ShowSidePane(true);
    ActivateSideView(type);
}

void CFramePanes::ActivateSideView(SidePaneViewType type) {
    SetSidePaneView(type);
    m_frame.Notify(&CFrameFeature::OnSidePaneActivated, type);
}

QWidget* CFramePanes::SetSidePaneView(SidePaneViewType type) {
    // An unknown type becomes kEmpty, so the lookups below find a view that was set.
    m_sideViewType = HasSideView(type) ? type : SidePaneViewType::kEmpty;
    m_sideSplitter->ShowView(1, m_sideViews[m_sideViewType]);
    return m_sideViews[m_sideViewType];
}

void CFramePanes::OnSidePaneDragged() {
    // The frame's least height includes the side pane, and a drag must not make the frame grow.
    const int tallest =
        m_layout.sidePaneHeight + std::max(m_frame.height() - m_frame.minimumHeight(), 0);
    // With a pane height of 200 and a frame 50 above its minimum, a drag to 300 counts as 250.
    // When the layout rejects the height, the pane closes.
    if (m_layout.DragSidePane(std::min(m_rootSplitter->GetPaneSize(1), tallest))) {
        OnLayoutChanged();
    } else {
        ShowSidePane(false);
    }
}

void CFramePanes::FocusNextPane(bool backwards) {
    QWidgetList panes = {m_3dSplitter->GetView(0), m_mapView, m_printSheet,
                         m_sideSplitter->GetView(0), m_sideSplitter->GetView(1)};
    // Also drops panes that are null, and guarantees that the last line finds a target.
    panes.removeIf([](QWidget* pane) { return !FindFocusTarget(pane); });
    if (panes.isEmpty()) return;
    if (backwards) std::ranges::reverse(panes);

    auto next = std::ranges::find_if(
        panes, [this](QWidget* pane) { return pane->isAncestorOf(window()->focusWidget()); });
    // Past the last pane it wraps to the first. It also starts there when the focus is in none of
    // them.
    if (next == panes.end() || ++next == panes.end()) next = panes.begin();
    FindFocusTarget(*next)->setFocus(Qt::TabFocusReason);
}

}  // namespace kest
