#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <utility>

#include "shell/frame/pane_layout.h"

namespace kest {

class CKestView;
class CMainFrame;
class COverviewView;
class CPaneSplitterWnd;

/// What fills the main frame between its bars. It owns every view that it is given.
///
///     3D view | map | upper overview
///             |     | lower overview, or the print sheet
///     ----------------------------------
///     object tree | side view               (the side pane)
class CFramePanes final : public QWidget {
public:
    explicit CFramePanes(CMainFrame& frame);
    /// Deletes the features' views before the map views, which they may refer to.
    ~CFramePanes() override;

    CKestView* GetMapView() const { return m_mapView; }
    COverviewView* GetOverviewView() const { return m_upperOverview; }
    COverviewView* GetSecondOverviewView() const { return m_lowerOverview; }
    const PaneLayout& GetLayout() const { return m_layout; }

    // The overview column. The magnifier and the print sheet take turns in its lower pane.

    bool IsOverviewShown() const { return m_layout.overviewShown; }
    /// Refuses to show it beside the 3D view.
    void ShowOverviewMaps(bool show);
    bool IsMagnifierShown() const { return m_magnifierShown; }
    void ShowMagnifier(bool show);

    /// The sheet is made anew each time it shows.
    void SetPrintSheetFactory(std::function<QWidget*()> make) {
        m_makePrintSheet = std::move(make);
    }
    /// Null while it is closed.
    QWidget* GetPrintSheet() const { return m_printSheet; }
    void ShowPrintSheet();
    /// The sheet is deleted later, so its own handlers may call this.
    void ClosePrintSheet();
    /// Closes the sheet and deletes it now.
    void DeletePrintSheet();

    // The 3D view.

    void Set3DView(QWidget* view);
    bool Is3DViewShown() const { return m_layout.view3DShown; }
    /// Only makes room: hiding the overviews first is up to the caller.
    void Show3DPane(bool show);

    // The side pane.

    void SetObjectTree(QWidget* tree);
    void SetSideView(SidePaneViewType type, QWidget* view);
    bool HasSideView(SidePaneViewType type) const { return m_sideViews.contains(type); }
    bool IsSidePaneShown() const { return m_layout.sidePaneShown; }
    bool IsSideViewShown(SidePaneViewType type) const {
        return IsSidePaneShown() && m_sideViewType == type;
    }
    /// These two tell the features. The second does nothing for a view that was never set.
    void ShowSidePane(bool show);
    void ShowSideView(SidePaneViewType type);
    /// Switches the side view without telling anybody, and returns it.
    QWidget* SetSidePaneView(SidePaneViewType type);

    void FocusNextPane(bool backwards);
    void RecalcPanes();

private:
    void BuildSplitters();
    void resizeEvent(QResizeEvent*) override { RecalcPanes(); }
    void OnLayoutChanged();
    void OnSidePaneDragged();
    void ActivateSideView(SidePaneViewType type);
    bool IsExportAreaShown() const;

    CMainFrame& m_frame;
    PaneLayout m_layout;
    bool m_magnifierShown = false;

    CKestView* m_mapView;
    COverviewView* m_upperOverview;
    COverviewView* m_lowerOverview;
    std::map<SidePaneViewType, QWidget*> m_sideViews;
    SidePaneViewType m_sideViewType = SidePaneViewType::kEmpty;

    std::function<QWidget*()> m_makePrintSheet;
    QWidget* m_printSheet = nullptr;
    QPointer<QWidget> m_closedPrintSheet;

    CPaneSplitterWnd* m_rootSplitter = nullptr;
    CPaneSplitterWnd* m_3dSplitter = nullptr;
    CPaneSplitterWnd* m_mapSplitter = nullptr;
    CPaneSplitterWnd* m_overviewSplitter = nullptr;
    CPaneSplitterWnd* m_sideSplitter = nullptr;
};

}  // namespace kest
