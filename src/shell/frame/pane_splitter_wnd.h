#pragma once

#include <array>

#include "views/frame/flat_splitter_wnd.h"

class QStackedWidget;

namespace kest {

/// Two panes, either of which may be hidden. Each holds any number of views, of which it shows one.
class CPaneSplitterWnd final : public CFlatSplitterWnd {
public:
    explicit CPaneSplitterWnd(Qt::Orientation orientation);

    /// Takes `view` over. The first view of a pane is the one that it shows.
    void AddView(int pane, QWidget* view);
    void ShowView(int pane, QWidget* view);
    /// The view that shows, or null.
    QWidget* GetView(int pane) const;

    /// Lays out at once. A size of 0 hides that pane, and the bar with it.
    void SetPaneSizes(int first, int second);
    int GetPaneSize(int pane) const { return sizes()[pane]; }

private:
    std::array<QStackedWidget*, 2> m_panes;
};

}  // namespace kest
