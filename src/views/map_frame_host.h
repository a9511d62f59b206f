#pragma once

#include "geo/geo_point.h"

namespace kest {

struct QuadHeader;

enum class KestMapTool {
    kZoom,
    kCentering,
    kTraveling,
    kNotes,
    kSymbol,
    kText,
    kRoute,
    kCompass,
    kWaypoint
};

enum class NoMapAnswer { kNothing, kGoOnline, kDontAskAgain };

/// The 3D view, as far as the map steers it.
class C3dCamera {
public:
    virtual CGeoPoint GetGroundPosition() const = 0;
    /// Degrees clockwise from north.
    virtual void TurnTo(double bearing) = 0;
    virtual void LookAt(CGeoPoint target) = 0;
    /// `key` is one of Qt's four arrow keys.
    virtual void OnArrowKey(int key, bool down) = 0;

protected:
    ~C3dCamera() = default;
};

/// What the main map view and its overviews need of the main window, beyond the document's
/// CFrameHost. It must outlive them.
class CMapFrameHost {
public:
    /// Runs once, outside any paint event, when the map view first shows. False when the program
    /// is closing instead; the view then stays blank.
    virtual bool RunStartupTasks() = 0;
    /// A new or opened document starts with the zoom tool, the overviews and no side pane.
    virtual void ResetToolAndPanes() = 0;

    virtual KestMapTool GetCurrentTool() const = 0;
    /// As the Tool menu does.
    virtual void SelectTool(KestMapTool tool) = 0;
    /// Feeds the coordinate panes, at once with `refresh`, and clears the profile's cursor marks.
    virtual void SetCursorPosition(CGeoPoint point, bool refresh) = 0;
    virtual bool IsOverviewShown() const = 0;
    virtual bool IsMagnifierShown() const = 0;
    virtual bool IsSidePaneShown() const = 0;

    /// Shows "No Map Available"; with `editionLacksLevel` it blames the edition.
    virtual NoMapAnswer AskNoMapAvailable(bool editionLacksLevel) = 0;
    /// Offers the state maps; true when the user wants to see their web page.
    virtual bool OfferStateMaps() = 0;
    /// Shows "About This Map".
    virtual void ShowAboutMap(const QuadHeader& quad) = 0;

    /// Deletes the active GPS route after asking about its waypoints; false when cancelled.
    virtual bool DeleteActiveGpsRoute() { return false; }
    /// Null unless the 3D view is showing terrain.
    virtual C3dCamera* Get3dCamera() { return nullptr; }

protected:
    ~CMapFrameHost() = default;
};

}  // namespace kest
