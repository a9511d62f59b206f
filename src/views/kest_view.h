#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "document/document_hosts.h"
#include "document/document_observer.h"
#include "platform/services/document.h"
#include "views/map_frame_host.h"
#include "views/map_view.h"
#include "views/object_layer.h"
#include "views/sheet_area.h"
#include "views/tools/cursor_table.h"
#include "views/tools/map_tool.h"
#include "views/tools/map_tool_state.h"

class QPrinter;

namespace kest {

class COverviewView;

/// The main map: the document's objects, the grid and the print/export area over the seamless
/// map. Every move and zoom of the program goes through its GoTo. What the mouse does lies in the
/// classes of views/tools.
class CKestView final : public CMapView,
                        public CMapViewHost,
                        public DocumentView,
                        private CDocumentObserver,
                        private CCatalogListener {
public:
    /// The three must outlive the view, and a CCursorTable must exist.
    CKestView(CMapEnvironment& environment, CMapFrameHost& frame, CKestDoc& doc,
              QWidget* parent = nullptr);
    ~CKestView() override;

    // Set-up (kest_view.cpp).

    void SetOverviews(COverviewView& upper, COverviewView& lower);
    void SetSheet(std::unique_ptr<CSheetArea> sheet);
    /// Null when none was set; the second also while the area is hidden.
    CSheetArea* GetSheet() const { return m_pSheet.get(); }
    CSheetArea* GetShownSheet() const {
        return m_pSheet && m_pSheet->IsShown() ? GetSheet() : nullptr;
    }
    /// Adds a `Tool(*this, args...)` after the view's own, the last of which takes any right press.
    template <typename Tool, typename... Args>
    Tool& AddTool(Args&&... args) {
        m_tools.push_back(std::make_unique<Tool>(*this, std::forward<Args>(args)...));
        return static_cast<Tool&>(*m_tools.back());
    }
    CMapFrameHost& GetFrame() const { return m_frame; }
    /// The document calls this when it is new or opened. The next load step positions the map.
    void OnInitialUpdate() override;
    void OnUpdate() override { Invalidate(); }

    // Navigation (kest_view_navigation.cpp).

    using CMapView::GoTo;
    /// After My Maps has changed, the next change of level or far jump reloads the catalogs
    /// instead.
    void GoTo(CGeoPoint& center, int level = 0, bool mark = false,
              double magnification = 0) override;
    /// Draws the map anew at the same place and level, at magnification 1.
    void ReloadMap();

    /// While one lives, GoTo only brings the map's elevations to the place and shows the place in
    /// the coordinate panes: the map is neither drawn nor painted, the overviews stay, and the
    /// objects are neither placed nor drawn. When the last one ends, they catch up with where the
    /// map is. For reading elevations along a line.
    class SamplingMoves {
    public:
        explicit SamplingMoves(CKestView& view) : m_view(view) { ++view.m_sampling.depth; }
        ~SamplingMoves();
        SamplingMoves(const SamplingMoves&) = delete;
        SamplingMoves& operator=(const SamplingMoves&) = delete;

    private:
        CKestView& m_view;
    };
    double GetMagnification() const { return GetCanvas().GetMagnification(); }
    /// Magnifies about the centre or the point where a context menu was opened, and returns the
    /// previous factor.
    double SetMagnification(double factor, bool aboutClickPoint = false);
    /// Explains that a level has no maps, at most once per visit to the level.
    void PromptNoMapAvailable();

    // Mouse and keyboard (kest_view_input.cpp).

    MapCursor GetCursor() const { return m_hCursor; }
    void SetCursor(MapCursor cursor);
    /// Sends all input to `tool`, even with no button held, until ReleaseCapture.
    void SetCapture(CMapTool& tool);
    void ReleaseCapture();
    bool HasCapture() const { return m_capture != nullptr; }
    /// Whether a dragged point is so near an edge that the map should scroll.
    bool IsAtDragEdge(const MapMouse& mouse) const;
    /// The mouse as last seen, on today's map; nothing while it is outside and not captured.
    std::optional<MapMouse> GetMouse() const;
    void MovePointerTo(PixelPoint point) override;
    /// Chooses the hot object, the cursor and the hint anew for where the mouse is.
    void RefreshHover();
    /// Acts as a right press does: edits the hot object or opens a menu.
    void OnRButtonDown(const MapMouse& mouse);
    /// Other panes pass their keys on while the cursor is kEdit. False for a key that is not ours.
    bool OnKeyDown(int key);
    /// Forgets what is under the mouse.
    void ClearHotObjects();
    /// Call after the current tool has changed: drops the compass anchor and updates the hint.
    void OnToolChanged();

    // Drawing (kest_view_drawing.cpp).

    /// Draws the map of `area` from `level` into `target`, with the objects that the present level
    /// shows, and nothing else. Labels anchored in `labelRoom` lie in it whole. It may prompt for
    /// discs. False without a map, a visible target or the memory.
    bool RenderMapImage(QPainter& painter, int level, const CGeoRect& area, const PixelRect& target,
                        std::optional<CGeoRect> labelRoom = std::nullopt);
    /// Draws the document's objects as they lie on another canvas, in its client pixels: those
    /// that `objectLevel` shows, or by default those of the canvas's level.
    void DrawObjectsFor(QPainter& painter, const CMapCanvas& canvas, int objectLevel = 0);
    /// For printing the view as it shows: the print dialog, false when cancelled, and the page.
    /// The print commands use the print/export area instead.
    bool OnPreparePrinting(QPrinter& printer);
    void OnPrint(QPainter& painter) { OnDraw(painter); }
    /// Shows the pixels around `point` in the lower overview, if the magnifier is switched on, and
    /// removes them if not. Without a point it only does the latter.
    void UpdateMagnifier(std::optional<PixelPoint> point = std::nullopt);
    /// Repaints the print/export area and its page preview.
    void InvalidateSheetArea();
    bool HitSheetDiagonal(PixelPoint point) const;

    // Objects (kest_view_objects.cpp).

    /// Marks which objects are on screen; `recompute` first measures them for the present scale.
    void UpdateObjectScreenRects(bool recompute) override;
    /// Measures the objects anew and repaints, after an edit.
    void RefreshObjects();
    /// Makes the GPS route under the mouse the active one.
    void ActivateHotRoute();
    /// In the default text style, shown on the present level only.
    void AddTextLabel(PixelPoint point, const QString& text);

    struct NewWaypoint {
        std::optional<CGeoPoint> position;  ///< The centre of the view, and the editor, if none.
        QString name;                       ///< Made up if empty.
        int routePosition = 0;  ///< In the active GPS route; 0 for the hot leg or the end.
        std::optional<int64_t>
            time;  ///< Seconds since 1970 UTC; now, without the comment, if none.
        int elevationFeet = kNoElevation;  ///< From the map if not known.
        QString comment;                   ///< Opens the editor and keeps it out of the route.
    };
    /// Null when the user cancelled.
    CKestWaypoint* AddWaypoint(const NewWaypoint& request);
    /// Cuts the route in two at its point nearest to `point`, unless that is too near an end.
    void SplitRoute(CKestRoute& route, CGeoPoint point);
    /// Offers to extend a route just drawn by each one that ends near its end.
    void JoinDrawnRoute(CKestRoute& route);
    /// In the user's coordinate format and datum.
    static QString FormatCoordinates(CGeoPoint point, bool withDatum);
    /// "About This Map" for the quad under `point`.
    void ShowMapInfo(PixelPoint point);

    // For the document.

    const CViewGeometry& GetGeometry() const override { return m_output ? *m_output : GetCanvas(); }
    void InvalidateMap() override { Invalidate(); }
    void InvalidateMapRect(const PixelRect& rect) override {
        m_objectPicture.layer.Forget();
        update(rect.ToQRect());
    }
    void ShowPoint(CGeoPoint point) override { GoTo(point, 0, true); }
    void SetStartPosition(int level, CGeoPoint center) override;
    void ResetPosition() override;
    const CKestWaypoint* GetHotWaypoint() const override {
        return m_output ? nullptr : m_toolState.m_pHotWaypoint;
    }
    const CKestGpsLeg* GetHotLeg() const override {
        return m_output ? nullptr : m_toolState.m_pHotLeg;
    }
    std::optional<PixelRect> GetLabelRoom() const override;
    std::optional<ExportArea> GetExportArea() const override;
    void DetachNotesFromExportArea() override;
    std::optional<Bytes> CompileViewerMap(const CGeoRect& area, int minTileX,
                                          int minTileY) override;

    // What the mouse is over and what the tools keep between events. The tools change it; the
    // rest of the program reads it and asks for these few changes.

    const MapToolState& GetToolState() const { return m_toolState; }
    /// Where a context menu was opened: until it is dropped, a left press only drops it.
    void SetClickPoint(PixelPoint point) { m_toolState.m_ptClickPoint = point; }
    /// False if no point was set.
    bool DropClickPoint() {
        return std::exchange(m_toolState.m_ptClickPoint, std::nullopt).has_value();
    }
    /// Forgets the street under the mouse, as when the streets' names are hidden.
    void ForgetHotStreet() { m_toolState.m_strHotText.clear(); }
    /// The route to fly along in 3D, or null.
    void SetFlyRoute(CKestRoute* route) { m_toolState.m_pFlyRoute = route; }

protected:
    void OnDraw(QPainter& painter) override {
        DrawView(painter);
        if (std::exchange(m_objectPicture.paintOwed, false)) update();
    }
    /// Any change but a move of the map may change the objects' picture.
    void OnInvalidate() override {
        if (!m_objectPicture.movingOnly) m_objectPicture.layer.Forget();
    }
    void Load() override;
    bool NeedsLoad() const override;

    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    friend class CMapTool;
    friend void UpdateHover(CKestView& view, const MapMouse& mouse);

    enum class Startup { kDue, kRunning, kDone };
    /// Makes the next GoTo start afresh even if it hardly moves.
    enum class Reset { kNone, kKeepMagnification, kAsNewLevel };
    using ToolHandler = bool (CMapTool::*)(const MapMouse&);

    void OnObjectDeleted(const CKestObject& object) override;
    void OnLegDeleted(const CKestGpsLeg& leg) override;
    void OnWaypointReplaced(const CKestWaypoint& old, CKestWaypoint& replacement) override;
    void OnCatalogsClearing() override {}
    void OnCatalogsReloaded() override;
    void OnMyMapsChanged() override;

    void PositionAfresh();
    void ResetScale(CGeoPoint center, int level, double magnification, bool levelChanged);
    bool ReloadsForNewMaps();
    bool IsNoMapPromptDue() const;
    void FinishGoTo(CGeoPoint center, bool mark);
    void ShowOverviewCodes(int level, CGeoPoint center);
    std::vector<COverviewView*> GetOverviews() const;
    void DropDrawnRoute();

    bool AcceptsInput() const;
    MapMouse TrackMouse(const QMouseEvent& event);
    void FollowMouse();
    bool OfferToTools(ToolHandler handler, const MapMouse& mouse);
    void OnLButtonDown(const MapMouse& mouse);
    void OnButtonUp(Qt::MouseButton button, Qt::MouseButtons held, const MapMouse& mouse);
    void EndMissedReleases(Qt::MouseButtons held, const MapMouse& mouse);
    bool OnKey(int key, bool down);
    void DeleteHotObject();
    void CancelCapture();

    void DrawView(QPainter& painter) const;
    void DrawObjects(QPainter& painter) const;
    ObjectLayerKey GetObjectLayerKey(double pixelRatio) const;
    void DrawHover(QPainter& painter) const;

    CMapFrameHost& m_frame;
    std::unique_ptr<CSheetArea> m_pSheet;
    QPointer<COverviewView> m_upperOverview;
    QPointer<COverviewView> m_lowerOverview;
    /// The canvas that objects are being drawn for, when that is not the view's own.
    const CMapCanvas* m_output = nullptr;
    /// Whose objects are drawn for m_output; 0 for those of its own level.
    int m_outputObjectLevel = 0;
    std::optional<CGeoRect> m_outputLabelRoom;

    std::vector<std::unique_ptr<CMapTool>> m_tools;
    MapToolState m_toolState;
    CMapTool* m_capture = nullptr;
    /// The buttons pressed on the view whose release it has not had yet.
    Qt::MouseButtons m_pressedButtons;
    MapCursor m_hCursor = MapCursor::kArrow;
    std::optional<MapMouse> m_mouse;

    /// The objects as the screen shows them, and when a paint keeps, bypasses or owes that
    /// picture.
    struct ObjectPicture {
        mutable CObjectLayer layer;
        /// While the map only moves, which leaves the picture as it is.
        bool movingOnly = false;
        /// While the magnifier draws, which bypasses the picture.
        bool magnifying = false;
        /// The objects shown last are not those of the document.
        mutable bool paintOwed = false;
    };

    /// Where the first load puts the map, and whether a resize asks to centre it again.
    struct StartState {
        Startup phase = Startup::kDue;
        CGeoPoint center;
        int level = 0;
        bool recenterPending = false;
    };
    /// How many SamplingMoves live, and what their moves left undone.
    struct SamplingState {
        int depth = 0;
        bool objectsOwed = false;
        bool overviewsOwed = false;
    };
    /// What changed maps ask of the next GoTo: after a change of My Maps, until the catalogs are
    /// reloaded, to reload them or offer to; after a reload, to start afresh.
    struct ReloadState {
        /// For a reload of the catalogs or a new document; leaves `reset` as it is.
        void ForgetNewMaps() { catalogsChanged = atLevelOfDownloads = false; }

        bool catalogsChanged = false;
        bool atLevelOfDownloads = false;
        /// Taken by the next GoTo.
        Reset reset = Reset::kNone;
    };
    /// The question about a level without maps: never again, or not again at this level.
    struct NoMapPromptState {
        bool off = false;
        int askedAtLevel = 0;
    };

    ObjectPicture m_objectPicture;
    StartState m_start;
    SamplingState m_sampling;
    ReloadState m_reload;
    NoMapPromptState m_noMapPrompt;
};

}  // namespace kest
