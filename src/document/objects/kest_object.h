#pragma once

#include "document/styles/kest_style.h"
#include "geo/geo_rect.h"
#include "geo/pixel.h"

class QPainter;

namespace kest {

class CKestArchive;
class CLegacyArchive;

enum class KestObjectType { Route, Azimuth, Text, Symbol, Note, Waypoint, GpsRoute };

/// Anything that the user puts on the map. Positions are NAD83.
class CKestObject {
public:
    virtual ~CKestObject() = default;
    CKestObject(const CKestObject&) = delete;
    CKestObject& operator=(const CKestObject&) = delete;

    /// The difference of the kinds; within a kind 0 for equal bounds, else -1.
    int Compare(const CKestObject& other) const;

    /// Whether a click at `point` means this object. Never true while it is off screen.
    virtual bool HitTest(CGeoPoint point) const;

    /// Sets m_rcDisplay for a view with this scale and magnification.
    virtual void CalcDisplayBounds(int unitsPerPixelY, int unitsPerPixelX, double zoom);
    /// CalcDisplayBounds for the main map view, when there is one.
    void UpdateDisplayBounds();

    /// The levels on which the object is shown; all of them when it has no style.
    virtual LevelMask GetLevelMask() const = 0;
    bool IsShownOnLevel(int level) const { return GetLevelMask() & LevelBit(level); }

    /// Of a text label, symbol, note or waypoint.
    CGeoPoint GetPosition() const { return m_rcBounds.TopLeft(); }
    void SetPosition(CGeoPoint position) { m_rcBounds.SetFromPoint(position); }

    const KestObjectType m_nType;
    /// The extent of the object's own points: one unit square for an object at a point.
    CGeoRect m_rcBounds;
    /// How far the drawing reaches beyond m_rcBounds, in pixels at magnification 1.
    PixelRect m_rcPixelExtent;
    /// m_rcBounds widened by m_rcPixelExtent at the view's scale.
    CGeoRect m_rcDisplay;
    /// Kept by the map view. Only objects on screen are drawn and hit.
    bool m_bOnScreen = false;

protected:
    explicit CKestObject(KestObjectType type) : m_nType(type) {}

    static LevelMask LevelsOf(const CKestStyle* style) {
        return style ? style->m_wLevelMask : kAllLevels;
    }
    /// Makes the pixel extent reach equally far on all four sides.
    void SetPixelReach(int pixels) { m_rcPixelExtent = {-pixels, -pixels, pixels, pixels}; }
};

}  // namespace kest
