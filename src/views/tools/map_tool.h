#pragma once

#include <QString>

#include "geo/geo_point.h"
#include "geo/pixel.h"
#include "views/tools/cursor_table.h"

class QPainter;

namespace kest {

class CKestView;
struct MapToolState;

/// Where the mouse is, and which keys and buttons are held.
struct MapMouse {
    PixelPoint point;
    CGeoPoint geo;
    bool shift = false;
    bool ctrl = false;
    bool rightButton = false;
};

/// How the user is told what a press would do.
struct MapHint {
    MapCursor cursor = MapCursor::kArrow;
    QString status;
};

/// One way of working on the main map. The view owns its tools (see CKestView::AddTool), and all
/// of them are always present: the Tool menu only decides which cursor the hover shows, and a tool
/// claims a press by that cursor. Override what concerns you.
class CMapTool {
public:
    explicit CMapTool(CKestView& view) : m_view(view) {}
    virtual ~CMapTool() = default;
    CMapTool(const CMapTool&) = delete;
    CMapTool& operator=(const CMapTool&) = delete;

    // Offered to the tools in the order they were added, until one returns true.

    virtual bool OnLButtonDown(const MapMouse&) { return false; }
    /// One that nobody takes is dropped.
    virtual bool OnLButtonDblClk(const MapMouse&) { return false; }
    /// Also stands for Enter, Space and the arrow keys.
    virtual bool OnRButtonDown(const MapMouse&) { return false; }

    /// Told to every tool once a left press has been taken.
    virtual void AfterLButtonDown(const MapMouse&) {}
    /// Told to every tool, over the map, its objects and the grid. Never reaches a printed output.
    virtual void DrawOverlay(QPainter&) const {}

    // Between CKestView::SetCapture and ReleaseCapture all input comes here and nothing hovers.
    // After each mouse event the view updates the magnifier and the coordinate panes itself.

    virtual void OnDragMove(const MapMouse&) {}
    virtual void OnDragPress(Qt::MouseButton, const MapMouse&) {}
    virtual void OnDragRelease(Qt::MouseButton, const MapMouse&) {}
    virtual void OnDragKey(int /*key*/, bool /*down*/, const MapMouse&) {}
    /// The view took the capture away: a dialog opened, the document changed, or the route being
    /// drawn was dropped. It may come in the middle of a deletion, so only forget the gesture.
    virtual void OnCaptureLost() {}

protected:
    /// What the tools share, which only they and the view change.
    MapToolState& State() const;

    CKestView& m_view;
};

}  // namespace kest
