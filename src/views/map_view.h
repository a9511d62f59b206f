#pragma once

#include <QWidget>
#include <chrono>
#include <optional>

#include "views/canvas/map_canvas.h"

namespace kest {

class CKestDoc;

/// A widget that shows a CMapCanvas. Work is split in two: the load step reads tiles and may
/// prompt, and runs from the event loop or from RedrawNow; a paint event only composes.
class CMapView : public QWidget {
public:
    /// While one lives, map views compose what they have already drawn and leave the rest to a
    /// paint with the next events. A small widget that repaints at once, such as the status bar,
    /// brings about every pending paint of its window, and would otherwise have the map draw
    /// afresh all objects of a document that is changing. For the user-interface thread.
    class [[nodiscard]] ComposingOnly {
    public:
        ComposingOnly() { ++s_depth; }
        ~ComposingOnly() { --s_depth; }
        ComposingOnly(const ComposingOnly&) = delete;
        ComposingOnly& operator=(const ComposingOnly&) = delete;
        static bool IsActive() { return s_depth > 0; }

    private:
        static inline int s_depth = 0;
    };

    /// Centres the map on `center`, which is clamped to the region in place. Level 0 keeps the
    /// level; magnification 0 keeps the factor, or means 1 when the level changes. With `mark` the
    /// map is loaded at once and a crosshair stays on the point until the next Invalidate.
    /// Views that only follow another one ignore it.
    virtual void GoTo(CGeoPoint& center, int level = 0, bool mark = false,
                      double magnification = 0);
    void GoTo(CGeoPoint&& center, int level = 0, bool mark = false, double magnification = 0) {
        GoTo(center, level, mark, magnification);
    }

    CMapCanvas& GetCanvas() { return m_canvas; }
    const CMapCanvas& GetCanvas() const { return m_canvas; }
    CKestDoc& GetDocument() const { return m_doc; }
    CMapEnvironment& GetEnvironment() const { return m_canvas.GetEnvironment(); }

    int GetLevel() const { return m_canvas.GetLevel(); }
    CGeoPoint ClientToGeo(PixelPoint point) const { return m_canvas.ClientToGeo(point); }
    PixelPoint GeoToClient(CGeoPoint point) const { return m_canvas.GeoToClient(point); }
    int GetElevation(CGeoPoint point) const { return m_canvas.GetElevation(point); }
    PixelRect GetClientRect() const { return PixelRect::FromSize(size()); }

    /// Asks for a repaint, after a load step if one is due. Cheap to call many times.
    void Invalidate();
    void InvalidateGeoRect(const CGeoRect& area);
    /// Loads what is pending and repaints before it returns. A hidden view loads too.
    void RedrawNow();

    /// Puts the mouse pointer on a pixel, where the window system allows it.
    virtual void MovePointerTo(PixelPoint point);

protected:
    /// Both must outlive the view.
    CMapView(CMapEnvironment& environment, CKestDoc& doc, CanvasOptions options, QWidget* parent);

    /// Composes the picture from what is loaded. It must not load, prompt or run events.
    virtual void OnDraw(QPainter& painter) = 0;
    /// Before Invalidate or InvalidateGeoRect asks for a repaint: what is drawn may have changed.
    virtual void OnInvalidate() {}
    /// The load step, which is never re-entered, and whether it has anything to do.
    virtual void Load();
    virtual bool NeedsLoad() const { return m_canvas.HasPending(); }

    /// Loads, and repaints with the crosshair on `point`.
    void ShowMark(CGeoPoint point);
    /// Fills what lies outside the region with `color` and takes it out of the painter's clip.
    void MaskOutsideRegion(QPainter& painter, const PixelRect& bounds, QColor color) const;

    void paintEvent(QPaintEvent* event) final;
    void showEvent(QShowEvent* event) override;

private:
    void QueueLoadStep(std::chrono::milliseconds delay);
    void RunLoadStep();
    /// With the next events.
    void QueueReadAhead();

    CMapCanvas m_canvas;
    CKestDoc& m_doc;
    std::optional<CGeoPoint> m_mark;
    bool m_loadQueued = false;
    bool m_readAheadQueued = false;
    bool m_loading = false;
};

}  // namespace kest
