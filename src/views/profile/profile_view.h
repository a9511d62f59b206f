#pragma once

#include <span>
#include <utility>
#include <vector>

#include <QWidget>

#include "geo/pixel.h"
#include "views/profile/profile_painter.h"
#include "views/profile/profile_sampler.h"

namespace kest {

/// What a profile asks of the window around it.
class CProfileHost {
public:
    /// Shows the position and its elevation in the status bar.
    virtual void ShowPosition(CGeoPoint point) = 0;
    /// Moves the map there and marks the place.
    virtual void ShowOnMap(CGeoPoint point) = 0;
    /// Opens or closes the magnified view. The calling view may be deleted by it, so not at once.
    virtual void ToggleSecondProfile() = 0;

protected:
    ~CProfileHost() = default;
};

/// An elevation profile. The primary view owns the samples and shows them all; a magnified view
/// beside it shows the part between two edges that are dragged on the primary.
class CProfileView final : public QWidget {
public:
    explicit CProfileView(CProfileHost& host);
    /// The magnified view of `owner`, which must hold a profile and outlive it.
    CProfileView(CProfileView& owner, int first, int last);
    ~CProfileView() override;

    /// Replaces the profile of a primary view that has no magnified one. See SampleProfile.
    void BuildProfile(std::span<const CGeoPoint> line, int pointsPerMile,
                      const ElevationSource& elevationAt, std::vector<NamedPoint> waypoints);

    bool IsEmpty() const { return GetData().IsEmpty(); }
    const ProfileData& GetData() const { return m_pOwner->m_data; }
    const ProfileRange& GetRange() const { return m_range; }
    /// The yellow dot: the end of the line, until the user clicks elsewhere.
    int GetSelectedSample() const { return m_pOwner->m_nSelSample; }
    /// Null while there is none.
    CProfileView* GetMagnified() const { return m_pOwner->m_pMagnified; }

    /// Removes the crosshair from both views.
    void ClearCursorMarks();

    struct Output {
        bool hiRes = false;
        bool greyscale = false;
        bool withRangeEdges = true;
        double scale = 1;  ///< The painter's units to a pixel of the profile.
    };
    /// Lays this view's part of the profile out for `rect` and draws it there, on white.
    void DrawIntoRect(QPainter& painter, const PixelRect& rect, const Output& output) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// One of m_edges, or null.
    using Edge = int*;

    void OnDraw(QPainter& painter, QSize size, const ProfileMarkers& markers,
                const ProfileStyle& style) const;
    ProfileMarkers GetMarkers() const;
    ProfileLayout Reshape() const { return {GetData(), m_range, size()}; }
    bool AcceptsMouse() const { return !IsEmpty() && !Reshape().Complaint(); }
    bool IsOnCornerButton(QPoint point) const;
    void UpdateBoth();

    void Hover(QPoint point);
    void HoverSample(int sample);
    Edge HitRangeEdge(int x);
    void DragEdgeTo(int sample);
    QString EdgeText(int sample) const;
    void SelectSample(int sample);
    void CalcRangeStats(int first, int last);

    CProfileHost& m_host;
    CProfileView* const m_pOwner = this;
    ProfileRange m_range;
    int m_nCursorSample = 0;

    // Of the primary only.
    CProfileView* m_pMagnified = nullptr;
    ProfileData m_data;
    bool m_collecting = false;
    int m_nSelSample = 0;
    std::pair<int, int> m_edges;  ///< Ahead of the magnified view's range during a drag.
    Edge m_draggedEdge = nullptr;
};

}  // namespace kest
