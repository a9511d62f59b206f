#pragma once

#include <QString>
#include <vector>

#include "geo/pixel.h"

namespace kest {

class CQuadList;

/// An area of pixels, held as rectangles that never overlap and are never empty.
class CRectList {
public:
    /// Appends `rect` whole; the others lose what they share with it.
    void AddRect(const PixelRect& rect);
    /// Adds the parts of `rect` that the quads cover.
    void AddRect(const PixelRect& rect, const CQuadList& clip);
    /// What is left of a rectangle takes its place, in the order left, right, above, below.
    void Subtract(const PixelRect& rect);
    void Subtract(const CRectList& other);
    void ClipTo(const PixelRect& rect);
    void Offset(int dx, int dy);
    void RemoveAll() { m_rects.clear(); }

    bool Intersects(const PixelRect& rect) const;
    /// The parts inside `rect`.
    CRectList GetIntersection(const PixelRect& rect) const;
    /// How many pixels lie inside `rect`.
    double GetArea(const PixelRect& rect) const;
    PixelRect GetBounds() const;
    /// Empty for an empty list.
    PixelRect GetHead() const { return empty() ? PixelRect{} : m_rects.front(); }
    /// One line, for diagnostics.
    QString Dump() const;

    auto begin() const { return m_rects.begin(); }
    auto end() const { return m_rects.end(); }
    bool empty() const { return m_rects.empty(); }

private:
    std::vector<PixelRect> m_rects;
};

}  // namespace kest
