/*
 * A splitter that draws its bars as flat strips with a line along both long edges; Qt gets each
 * bar from createHandle as a pane is added.
 */
#include "views/frame/flat_splitter_wnd.h"

#include <QPainter>

namespace kest {
namespace {

class FlatBar final : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent* event) override {
        // A locked bar is disabled and shows just the two lines, without the style's own handle.
        if (isEnabled()) QSplitterHandle::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Active, QPalette::Mid));
        const QRect bar = rect();
        // Panes side by side have an upright bar between them.
        const bool upright = orientation() == Qt::Horizontal;
        painter.drawLine(bar.topLeft(), upright ? bar.bottomLeft() : bar.topRight());
        painter.drawLine(bar.bottomRight(), upright ? bar.topRight() : bar.bottomLeft());
    }
};

}  // namespace

CFlatSplitterWnd::CFlatSplitterWnd(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    setHandleWidth(kBarWidth);
    setChildrenCollapsible(false);
    setOpaqueResize(false);
}

void CFlatSplitterWnd::AddPane(QWidget* pane) {
    // An explicit minimum overrides the pane's own minimum size hint.
    pane->setMinimumSize(1, 1);
    addWidget(pane);
}

void CFlatSplitterWnd::LockBar() {
    for (int i = 0; i < count(); ++i) {
        // Reaches only the bars that exist by now.
        handle(i)->setEnabled(false);
        handle(i)->unsetCursor();
    }
}

void CFlatSplitterWnd::OnBarDragged(const std::function<void()>& handler) {
    connect(this, &QSplitter::splitterMoved, this, handler);
}

QSplitterHandle* CFlatSplitterWnd::createHandle() { return new FlatBar(orientation(), this); }

}  // namespace kest
