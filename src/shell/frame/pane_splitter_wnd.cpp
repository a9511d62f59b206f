/*
 * Builds each pane as a stack of views, so that switching views leaves the splitter's own division
 * alone.
 */
#include "shell/frame/pane_splitter_wnd.h"

#include <QLayout>
#include <QStackedWidget>

namespace kest {

CPaneSplitterWnd::CPaneSplitterWnd(Qt::Orientation orientation)
    : CFlatSplitterWnd(orientation), m_panes{new QStackedWidget, new QStackedWidget} {
    for (QStackedWidget* pane : m_panes) AddPane(pane);
}

void CPaneSplitterWnd::AddView(int pane, QWidget* view) {
    // An explicit minimum overrides the view's own size hint; otherwise the most demanding view in
    // the stack, even a hidden one, would limit how far the pane can shrink.
    view->setMinimumSize(1, 1);
    m_panes[pane]->addWidget(view);
}

void CPaneSplitterWnd::ShowView(int pane, QWidget* view) { m_panes[pane]->setCurrentWidget(view); }

QWidget* CPaneSplitterWnd::GetView(int pane) const { return m_panes[pane]->currentWidget(); }

void CPaneSplitterWnd::SetPaneSizes(int first, int second) {
    // Visibility is settled before the sizes are set, so that they are shared out among the panes
    // that really show.
    m_panes[0]->setHidden(first == 0);
    m_panes[1]->setHidden(second == 0);
    refresh();
    setSizes({first, second});
    for (QStackedWidget* pane : m_panes) pane->layout()->activate();
}

}  // namespace kest
