/*
 * Lays out one or two profile panes side by side and keeps the second one's width as a fraction of
 * the whole, so that it outlives both resizing and removal. A drag of the bar stores a new
 * fraction, and adding, resizing and dragging all end in FitColumns, which turns it back into
 * pixels.
 */
#include "views/frame/profile_splitter_wnd.h"

#include <algorithm>

namespace kest {
namespace {

constexpr int kMinWidth = 10;
/// The bar stays this far from either edge.
constexpr int kDragMargin = 100;
constexpr int kMaxInitialSegments = 40;

}  // namespace

CProfileSplitterWnd::CProfileSplitterWnd(QWidget* profile, MakeSecondProfile makeSecond,
                                         QWidget* parent)
    : CFlatSplitterWnd(Qt::Horizontal, parent), m_makeSecond(std::move(makeSecond)) {
    AddPane(profile);
    OnBarDragged([this] { StoreShare(); });
}

// The second profile goes first, because it refers to the other.
CProfileSplitterWnd::~CProfileSplitterWnd() { RemoveSecondProfile(); }

void CProfileSplitterWnd::AddSecondProfile() {
    if (GetSecondProfile()) return;
    AddPane(m_makeSecond());
    GetSecondProfile()->show();
    FitColumns();
}

void CProfileSplitterWnd::ToggleSecondProfile() {
    GetSecondProfile() ? RemoveSecondProfile() : AddSecondProfile();
}

void CProfileSplitterWnd::RedrawProfiles() {
    for (int i = 0; i < count(); ++i) widget(i)->update();
}

void CProfileSplitterWnd::FitColumns() {
    if (width() < kMinWidth || !GetSecondProfile()) return;
    // Also reached from resizeEvent, so the share is read here and never changed, however small
    // the window gets.
    const int second = static_cast<int>(width() * m_share);
    setSizes({std::max(width() - second - kBarWidth, kMinWidth), std::max(second, kMinWidth)});
}

std::pair<int, int> CProfileSplitterWnd::GetInitialRange(int pointCount) {
    // 20 points give 12 segments and the range 8 to 20. From 76 points on the limit of 40 holds,
    // so 100 points give 60 to 100.
    const int segments = std::min(pointCount / 2 + 2, kMaxInitialSegments);
    return {std::max(pointCount - segments, 1), pointCount};
}

void CProfileSplitterWnd::resizeEvent(QResizeEvent* event) {
    CFlatSplitterWnd::resizeEvent(event);
    FitColumns();
}

void CProfileSplitterWnd::StoreShare() {
    // Up to twice the margin there is no room to clamp in, so the old share stays and FitColumns
    // puts the bar back.
    if (GetSecondProfile() && width() > 2 * kDragMargin) {
        const int second = std::clamp(sizes()[1], kDragMargin, width() - kDragMargin);
        // The half pixel offsets the truncation in FitColumns: 300 of 1000 is kept as 0.3005 and
        // comes back as 300, where rounding could otherwise yield 299.
        m_share = (second + 0.5) / width();
    }
    FitColumns();
}

}  // namespace kest
