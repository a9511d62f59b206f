#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "document/view_geometry.h"
#include "platform/base/newest_instance.h"
#include "platform/base/types.h"

// What the document needs of the layers above it. Only CAppHost is required: without the others a
// document loads, changes and saves with no window at all.

namespace kest {

class CCatalogManager;
class CKestGpsLeg;
class CKestGpsRoute;
class CKestNote;
class CKestWaypoint;

/// The application's folders, region and map catalogs. Folders end in a separator.
class CAppHost {
public:
    virtual QString GetDataPath() const = 0;
    /// The folder of the last document, or the data folder.
    virtual QString GetDocumentFolder() const = 0;
    virtual void SetDocumentFolder(const QString& folder) = 0;
    virtual void SetPreviousFile(const QString& path) = 0;

    virtual QString GetRegionCode() const = 0;
    virtual void SetRegion(const QString& code) = 0;
    virtual CGeoRect GetRegionBounds() const = 0;

    virtual CCatalogManager& GetCatalogManager() = 0;

protected:
    ~CAppHost() = default;
};

/// The print/export area.
struct ExportArea {
    CGeoRect rect;
    bool notesAttached = false;
};

/// The main map view. Constructing one makes it the one that GetMapViewHost() returns.
class CMapViewHost : public NewestInstance<CMapViewHost> {
public:
    /// While the view prints or exports, the geometry of that output.
    virtual const CViewGeometry& GetGeometry() const = 0;

    /// Asks for a repaint; may be called once for each of thousands of objects.
    virtual void InvalidateMap() = 0;
    virtual void InvalidateMapRect(const PixelRect& rect) = 0;
    virtual void UpdateObjectScreenRects(bool recompute) = 0;
    /// Centres the map on `point`, marked, keeping the level and the magnification.
    virtual void ShowPoint(CGeoPoint point) = 0;

    /// Where the map goes when it is next positioned afresh.
    virtual void SetStartPosition(int level, CGeoPoint center) = 0;
    /// The region was set up: drop the compass anchor and position the map afresh.
    virtual void ResetPosition() = 0;

    /// While the view prints or exports, the output's pixels that a label anchored inside them
    /// lies in whole, moved in from their edge rather than cut there.
    virtual std::optional<PixelRect> GetLabelRoom() const { return std::nullopt; }

    /// What lies under the mouse. The view draws that waypoint and that leg's end itself.
    virtual const CKestWaypoint* GetHotWaypoint() const { return nullptr; }
    virtual const CKestGpsLeg* GetHotLeg() const { return nullptr; }

    /// Nothing while no print/export area is shown.
    virtual std::optional<ExportArea> GetExportArea() const { return std::nullopt; }
    virtual void DetachNotesFromExportArea() {}
    /// A quad for the handheld map viewer, of an area that GetExportArea gave; nothing on failure.
    virtual std::optional<Bytes> CompileViewerMap(const CGeoRect& /*area*/, int /*minTileX*/,
                                                  int /*minTileY*/) {
        return std::nullopt;
    }

protected:
    ~CMapViewHost() = default;
};

/// The main window. Constructing one makes it the one that GetFrameHost() returns. As it stands,
/// this class is the frame of a program that has no window.
class CFrameHost : public NewestInstance<CFrameHost> {
public:
    virtual ~CFrameHost() = default;

    /// The GPS route that new waypoints join. The document clears it when that route is deleted.
    CKestGpsRoute* GetActiveGpsRoute() const { return m_pActiveGpsRoute; }
    void SetActiveGpsRoute(CKestGpsRoute* route) {
        if (std::exchange(m_pActiveGpsRoute, route) != route) OnActiveGpsRouteChanged();
    }

    /// The note selected in the object tree, whose marker stands out.
    virtual const CKestNote* GetSelectedNote() const { return nullptr; }

    virtual void SetMainTitle(const QString& /*title*/) {}
    virtual void ShowGpsListView() {}
    virtual void ShowNotesView() {}
    virtual void HideSidePane() {}
    virtual void Close3DView() {}
    /// Ends the program once the running command has finished.
    virtual void PostClose() {}

    /// Each returns whether a program was started. The argument comes from a document and may be
    /// anything but an option: it never begins with "-".
    virtual bool OpenURL(const QString& /*address*/) { return false; }
    virtual bool OpenLinkedFile(const QString& /*path*/) { return false; }

    /// Until the first waypoint or GPS route of the run is added, which shows the GPS list.
    bool m_bGpsListPending = true;

protected:
    virtual void OnActiveGpsRouteChanged() {}

private:
    CKestGpsRoute* m_pActiveGpsRoute = nullptr;
};

/// Null without a map view.
inline CMapViewHost* GetMapViewHost() { return CMapViewHost::Newest(); }
/// The geometry of the main map view, or null.
const CViewGeometry* GetMapGeometry();
/// Has the main map view repaint, if there is one.
void RepaintMapView();

CFrameHost& GetFrameHost();

}  // namespace kest
