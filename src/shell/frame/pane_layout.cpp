/*
 * Turns the user's wishes about panes into pixel sizes, and dragged bars back into wishes. Divide
 * fits the stored sizes to the room at hand without changing them, so a pane squeezed by a small
 * window regains its size when the window grows. The Drag methods are what write the stored
 * values, and GetMinFrameSize gives the least frame that suits the panes and bars shown.
 */
#include "shell/frame/pane_layout.h"

#include <algorithm>

#include "geo/rounding.h"

namespace kest {
namespace {

constexpr int kBar = 5;
constexpr int kOverviewWidth = 140;
constexpr int kMinMapSide = 50;
constexpr int kMin3DSide = 504;
/// What the 3D view always leaves to the map.
constexpr int kMapSliver = 10;
constexpr int kMinTreeWidth = 75;
constexpr int kMinSideViewWidth = 325;
// Serves twice: a drag to this height or less asks for closing, and a short window never squeezes
// the open pane below it.
constexpr int kClosingSidePaneHeight = 100;

// The least size of the frame that each of these needs.
constexpr int kWidthForMenus = 233;
constexpr int kWidthForSidePane = 400;
constexpr int kWidthForToolBar = 530;
constexpr int kWidthForStatusBar = 560;
constexpr int kHeightForOverviews = 369;
constexpr int kHeightForPrintSheet = 457;
constexpr int kHeightOfMenuAndBorders = 46;

constexpr int If(bool condition, int pixels) { return condition ? pixels : 0; }

}  // namespace

// The width that the map and the 3D view share, without the bar between them. A room of 1000 with
// both the overview and the 3D view leaves 1000 - 145 - 5 = 850.
int PaneLayout::GetMapsWidth(int roomWidth) const {
    return std::max(roomWidth - If(overviewShown, kOverviewWidth + kBar) - If(view3DShown, kBar),
                    kMinMapSide);
}

PaneLayout::Sizes PaneLayout::Divide(QSize room) const {
    const int maps = GetMapsWidth(room.width());
    // The outer min must come last: in a narrow room the sliver for the map wins over the least 3D
    // width. With 850 to share and a ratio of 0.5, 425 is raised to 504 and the map gets 346; with
    // only 50 to share, the 3D view gets 40.
    const int view3D =
        std::min(std::max(RoundToInt(maps * view3DRatio), kMin3DSide), maps - kMapSliver);
    const int tree =
        std::max(std::min(treeWidth, room.width() - 2 * kBar - kMinSideViewWidth), kMinTreeWidth);
    const int side = If(sidePaneShown, GetSidePaneHeight(room.height()));
    const int upper = std::max(room.height() - If(sidePaneShown, side + kBar), kMinMapSide);
    return {.upperHeight = upper,
            .sidePaneHeight = side,
            .view3DWidth = If(view3DShown, view3D),
            .mapWidth = maps - If(view3DShown, view3D),
            .overviewWidth = If(overviewShown, kOverviewWidth),
            .treeWidth = tree,
            .sideViewWidth = std::max(room.width() - kBar - tree, 1)};
}

int PaneLayout::GetSidePaneHeight(int roomHeight) const {
    // On a short window, as at 200 %, the side pane gives way first: the map keeps the height that
    // the frame's least size holds for it, and at least half of the room, as long as the side pane
    // keeps enough to be used.
    const int upper = std::max(GetUpperMinHeight(false), (roomHeight - kBar) / 2);
    // With the overview shown, a room of 500 keeps 369 for the map, so a wish of 265 becomes 500 -
    // 5 - 369 = 126. In a room of 400 only 26 would be left, and the floor of 100 wins.
    return std::max(std::min(sidePaneHeight, roomHeight - kBar - upper), kClosingSidePaneHeight);
}

int PaneLayout::GetUpperMinHeight(bool printSheet) const {
    // The needs lie side by side, so the largest decides rather than their sum.
    return std::max({kMinMapSide, If(overviewShown, kHeightForOverviews),
                     If(printSheet, kHeightForPrintSheet), If(view3DShown, kMin3DSide)});
}

QSize PaneLayout::GetMinFrameSize(const Surroundings& around) const {
    const int maps =
        kMinMapSide + If(overviewShown, kOverviewWidth + kBar) + If(view3DShown, kMin3DSide + kBar);
    const int width = std::max({maps, kWidthForMenus, If(sidePaneShown, kWidthForSidePane),
                                If(around.toolBarHeight > 0, kWidthForToolBar),
                                If(around.statusBarHeight > 0, kWidthForStatusBar)});
    const int upper = GetUpperMinHeight(around.printSheet);
    return {width, upper + kHeightOfMenuAndBorders + around.toolBarHeight + around.statusBarHeight +
                       If(sidePaneShown, sidePaneHeight)};
}

bool PaneLayout::DragSidePane(int height) {
    // The old height stays stored, so a pane that is closed this way can reopen at its former
    // size.
    if (height <= kClosingSidePaneHeight) return false;
    sidePaneHeight = height;
    return true;
}

void PaneLayout::Drag3DView(int width, int roomWidth) {
    // Stored as a share so that the view scales with the window. A drag to 600 of 850 stores about
    // 0.706; the cap at 1.0 covers rooms where the least 3D width exceeds the shared width.
    view3DRatio =
        std::min(static_cast<double>(std::max(width, kMin3DSide)) / GetMapsWidth(roomWidth), 1.0);
}

void PaneLayout::DragTree(int width, int roomWidth) {
    treeWidth = std::max(std::min(width, roomWidth - kBar - kMinSideViewWidth), kMinTreeWidth);
}

}  // namespace kest
