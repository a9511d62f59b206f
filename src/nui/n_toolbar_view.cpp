/*
 * Wraps the tool row in a widget that either sits in a Qt layout by its size hint or cuts a strip
 * from a frame's room in TakeRoom. Bars that share one NFrameLayout are served in the order of the
 * calls, each from what the earlier ones left.
 */
#include "nui/n_toolbar_view.h"

#include <QPainter>
#include <algorithm>
#include <memory>
#include <utility>

namespace kest {
namespace {

constexpr int kUnlimitedWidth = 32767;
constexpr int kLighteningPercent = 20;

QColor Lightened(const QColor& color) {
    return AdjustColor(NColor::FromQColor(color), kLighteningPercent, 0).ToQColor();
}

}  // namespace

NToolbarView::NToolbarView(NToolTable::Callback callback, NToolTable::Mode mode, QWidget* parent)
    : NXCellView(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    SetGroup(std::make_unique<NToolTable>(*this, std::move(callback), mode));
}

QSize NToolbarView::CalcSize(bool stretch, bool horizontal) const {
    return {stretch && horizontal ? kUnlimitedWidth : 0, GetToolTable().GetBarHeight()};
}

void NToolbarView::TakeRoom(NFrameLayout& layout) {
    if (m_pendingVisibility && layout.moveWindows)
        setVisible(*std::exchange(m_pendingVisibility, std::nullopt));
    // A pass that only measures goes by the pending visibility, so it counts the bar as the moving
    // pass will.
    if (!m_pendingVisibility.value_or(!isHidden()) || m_alignment == Alignment::None) return;

    XRect& room = layout.room;
    // In a room of 600 x 400 a stretched bar 51 high is cut from 32767 to 600 wide. Docked at the
    // top, it moves room.top down by 51. In the total, heights add up while the width is that of
    // the widest bar.
    const QSize size = CalcSize(layout.stretch, true).boundedTo({room.Width(), room.Height()});
    layout.total = {std::max(layout.total.width(), size.width()),
                    layout.total.height() + size.height()};

    const int top = m_alignment == Alignment::Top ? room.top : room.bottom - size.height();
    if (m_alignment == Alignment::Top) {
        room.top += size.height();
    } else {
        room.bottom = top;
    }
    if (layout.moveWindows) setGeometry({{room.left, top}, size});
}

void NToolbarView::OnDraw(QPainter& painter) {
    painter.fillRect(rect(), Lightened(palette().color(QPalette::Button)));
    painter.fillRect(0, 0, width(), 1, Lightened(palette().color(QPalette::Dark)));
    NXCellView::OnDraw(painter);
}

}  // namespace kest
