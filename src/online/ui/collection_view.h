#pragma once

#include "online/ui/marker_cells.h"
#include "views/map_view.h"

namespace kest {

class CMapCollectionFrame;

/// Draws a result's dot around `center`, and the flag of one that is to be downloaded.
void DrawResultDot(QPainter& painter, QPoint center, int radius, QColor color);
void DrawDownloadFlag(QPainter& painter, QPoint center);

/// The map pane of the collection's window, at level 1 or 2. The user first places the search area
/// on it; after a search it shows that area faded, with a marker for each file.
class CMapCollectionView final : public CMapView, public DocumentView {
public:
    /// `mainView` lends its region and levels, and the place at which this pane starts.
    CMapCollectionView(CMapCollectionFrame& frame, const CMapView& mainView);
    ~CMapCollectionView() override;

    using CMapView::GoTo;
    void GoTo(CGeoPoint& center, int level = 0, bool mark = false,
              double magnification = 0) override;

    const CGeoRect& GetSearchArea() const { return m_searchArea; }
    /// The square of the current option set's size around `center`.
    CGeoRect MakeSearchArea(CGeoPoint center) const;
    /// Puts the search area and the map there.
    void CenterSearchArea(CGeoPoint center);
    /// After a change of size.
    void RebuildSearchArea();

    void SetResultsMode(bool results);
    /// Highlights the marker at `point`, if there is one, and describes its file in the status bar.
    void PickMarker(CGeoPoint point);
    const CCollectionEntry* GetPickedEntry() const { return m_picked; }

    void OnInitialUpdate() override;
    void OnUpdate() override;

protected:
    void OnDraw(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Framing {
        int level;
        double magnification;
    };

    Framing ChooseLevelForSearchArea() const;
    double GetFittingMagnification(int level) const;
    void FitMap(CGeoPoint center);
    void Hover(PixelPoint point);
    void SelectResultAt(PixelPoint point, bool toggle);
    void SetPicked(CCollectionEntry* entry);
    void DrawMarker(QPainter& painter, const CCollectionEntry& entry, int radius) const;

    CMapCollectionFrame& m_frame;
    const CGeoPoint m_initialCenter;
    CGeoRect m_searchArea;
    /// Where a click would put the search area.
    CGeoRect m_previewArea;
    bool m_resultsMode = false;
    CMarkerCells m_markers;
    CCollectionEntry* m_picked = nullptr;
};

}  // namespace kest
