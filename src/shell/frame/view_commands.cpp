/*
 * Fills the command table with the view commands, pairing each action with a test that reads the
 * current state back from the frame, the map view, the panes or the preferences. No state is kept
 * here, so check marks stay right when something else changes the tool or a pane. Tables of
 * identifiers and values drive the groups of similar commands, and the constructor registers
 * everything once.
 */
#include "shell/frame/view_commands.h"

#include <QToolBar>

#include "prefs/kest_prefs.h"
#include "shell/frame/main_frame.h"

namespace kest {
namespace {

// Pairs a command with the value it selects, so that one loop can register a whole group.
template <typename Value>
struct Choice {
    int id;
    Value value;
};

constexpr Choice<KestMapTool> kTools[] = {
    {kIdZoomTool, KestMapTool::kZoom},           {kIdCenteringTool, KestMapTool::kCentering},
    {kIdTravelingTool, KestMapTool::kTraveling}, {kIdNotesTool, KestMapTool::kNotes},
    {kIdSymbolTool, KestMapTool::kSymbol},       {kIdTextTool, KestMapTool::kText},
    {kIdRouteTool, KestMapTool::kRoute},         {kIdCompassTool, KestMapTool::kCompass},
    {kIdWaypointTool, KestMapTool::kWaypoint},
};

// The map's own menu offers the same ten decimals for a third, and both compare exactly.
constexpr Choice<double> kMagnifications[] = {
    {kIdReduce25, 0.25}, {kIdReduce33, 0.3333333333}, {kIdReduce50, 0.5}, {kIdNormal100, 1},
    {kIdMagnify200, 2},  {kIdMagnify300, 3},          {kIdMagnify400, 4},
};

constexpr Choice<SidePaneViewType> kSideViews[] = {
    {kIdNotesView, SidePaneViewType::kNotes},
    {kIdProfileView, SidePaneViewType::kProfile},
    {kIdGpsListView, SidePaneViewType::kGpsList},
};

}  // namespace

// The bars are taken from the frame by reference, so the frame must have created them before this
// feature is constructed.
CViewCommands::CViewCommands(CMainFrame& frame) : CFrameFeature(frame) {
    AddToolCommands();
    AddMapCommands();
    AddPaneCommands();
    AddBarCommand(kIdToolbar, frame.GetToolBar());
    AddBarCommand(kIdStatusBar, frame.GetStatusBar());
}

void CViewCommands::AddToolCommands() {
    for (const auto& tool : kTools) {
        // The lambdas copy the table entry. They run long after the loop has ended, when a
        // reference to the loop variable would dangle.
        Commands()[tool.id]
            .Run([this, tool] { m_frame.SelectTool(tool.value); })
            .SelectedIf([this, tool] { return m_frame.GetCurrentTool() == tool.value; });
    }
}

void CViewCommands::AddMapCommands() {
    for (const auto& factor : kMagnifications) {
        // The exact comparison of doubles works because the value set is the same constant that is
        // compared later. A magnification that is not in the table, such as 1.5, leaves all of
        // these unselected.
        Commands()[factor.id]
            .Run([this, factor] { MapView().SetMagnification(factor.value); })
            .SelectedIf([this, factor] { return MapView().GetMagnification() == factor.value; });
    }
    Commands()[kIdShadedRelief].CheckedIf([] { return Prefs().ShadedRelief != 0; }).Run([this] {
        // The negation stores plain 0 or 1, whatever nonzero value stood for on before.
        Prefs().ShadedRelief = !Prefs().ShadedRelief;
        MapView().ReloadMap();
    });
}

void CViewCommands::AddPaneCommands() {
    // The lambdas below hold this reference rather than a copy, so the panes must live as long as
    // the commands can run.
    CFramePanes& panes = Panes();
    Commands()[kIdOverviewMaps]
        .Run([&panes] { panes.ShowOverviewMaps(!panes.IsOverviewShown()); })
        .CheckedIf([&panes] { return panes.IsOverviewShown(); });
    Commands()[kIdMagnifier]
        .Run([&panes] { panes.ShowMagnifier(!panes.IsMagnifierShown()); })
        .CheckedIf([&panes] { return panes.IsMagnifierShown(); });
    Commands()[kIdContentViewer]
        .Run([&panes] { panes.ShowSidePane(!panes.IsSidePaneShown()); })
        .CheckedIf([&panes] { return panes.IsSidePaneShown(); });
    for (const auto& view : kSideViews) {
        // These choose a view instead of toggling one, and are disabled while the panes have no
        // such view.
        Commands()[view.id]
            .Run([&panes, view] { panes.ShowSideView(view.value); })
            .EnabledIf([&panes, view] { return panes.HasSideView(view.value); });
    }
    // The argument is true for the backward direction.
    Commands()[kIdNextPane].Run([&panes] { panes.FocusNextPane(false); });
    Commands()[kIdPreviousPane].Run([&panes] { panes.FocusNextPane(true); });
}

void CViewCommands::AddBarCommand(int id, QWidget& bar) {
    // isHidden tells whether the bar itself was hidden, whereas isVisible would also be false
    // while the frame around it is not on screen. That is why both the check mark and the toggle
    // rely on it.
    Commands()[id].CheckedIf([&bar] { return !bar.isHidden(); }).Run([this, &bar] {
        bar.setVisible(bar.isHidden());
        // A bar that appears raises the least frame size that PaneLayout computes, so the frame is
        // checked after the visibility has changed, not before.
        m_frame.EnsureMinSize();
    });
}

}  // namespace kest
