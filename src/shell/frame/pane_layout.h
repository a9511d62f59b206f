#pragma once

#include <QSize>

#include "views/side_pane_view_type.h"

namespace kest {

/// Which panes of the main frame show and how large the user wants them, with the rules that turn
/// this into pixels. The side pane is the strip along the bottom.
struct PaneLayout {
    /// A hidden pane gets 0.
    struct Sizes {
        int upperHeight;
        int sidePaneHeight;
        int view3DWidth;
        int mapWidth;
        int overviewWidth;
        int treeWidth;
        int sideViewWidth;
    };

    /// What else bears on the smallest size of the frame. A hidden or floating bar has height 0.
    struct Surroundings {
        int toolBarHeight = 0;
        int statusBarHeight = 0;
        bool printSheet = false;
    };

    /// `room` is what the menu and the bars leave of the frame.
    Sizes Divide(QSize room) const;
    QSize GetMinFrameSize(const Surroundings& around) const;

    // The user has dragged a bar.

    /// False, storing nothing, when so little is left that the side pane should close.
    bool DragSidePane(int height);
    void Drag3DView(int width, int roomWidth);
    void DragTree(int width, int roomWidth);

    bool overviewShown = true;
    bool view3DShown = false;
    bool sidePaneShown = false;
    int sidePaneHeight = 265;
    /// The 3D view's share of the width that it and the map have together.
    double view3DRatio = 0.5;
    int treeWidth = 175;

private:
    int GetMapsWidth(int roomWidth) const;
    /// Of `sidePaneHeight`, what a room of that height leaves to the side pane.
    int GetSidePaneHeight(int roomHeight) const;
    int GetUpperMinHeight(bool printSheet) const;
};

}  // namespace kest
