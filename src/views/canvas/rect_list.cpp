/*
 * Keeps an area of pixels as a list of separate rectangles. Adding first cuts the new rectangle
 * out of the old ones, and cutting splits what it hits into up to four pieces, so no pixel is held
 * twice. Areas can therefore be summed directly, and clipping or shifting needs no new check for
 * overlaps.
 */
#include "views/canvas/rect_list.h"

#include <utility>

#include "mapdata/quad_list.h"

namespace kest {

void CRectList::AddRect(const PixelRect& rect) {
    if (rect.IsEmpty()) return;
    // Must come before the push, or the new rectangle would be cut away too. `rect` must not refer
    // to an element of this list, which Subtract replaces.
    Subtract(rect);
    m_rects.push_back(rect);
}

void CRectList::AddRect(const PixelRect& rect, const CQuadList& clip) {
    for (const CViewQuad& quad : clip) AddRect(rect.Intersected(quad.GetRect()));
}

void CRectList::Subtract(const PixelRect& rect) {
    if (!Intersects(rect)) return;
    std::vector<PixelRect> remaining;
    for (const PixelRect& old : m_rects) {
        const PixelRect hole = old.Intersected(rect);
        if (hole.IsEmpty()) {
            remaining.push_back(old);
            continue;
        }
        // Left and right are only as high as the hole, while above and below take the full width,
        // so the pieces do not overlap. Cutting {4, 4, 6, 6} from {0, 0, 10, 10} leaves {0, 4, 4,
        // 6}, {6, 4, 10, 6}, {0, 0, 10, 4} and {0, 6, 10, 10}.
        const PixelRect pieces[] = {{old.left, hole.top, hole.left, hole.bottom},
                                    {hole.right, hole.top, old.right, hole.bottom},
                                    {old.left, old.top, old.right, hole.top},
                                    {old.left, hole.bottom, old.right, old.bottom}};
        for (const PixelRect& piece : pieces) {
            if (!piece.IsEmpty()) remaining.push_back(piece);
        }
    }
    m_rects = std::move(remaining);
}

void CRectList::Subtract(const CRectList& other) {
    // `other` must be a different list, as each step replaces the rectangles of this one.
    for (const PixelRect& rect : other) Subtract(rect);
}

void CRectList::ClipTo(const PixelRect& rect) { *this = GetIntersection(rect); }

void CRectList::Offset(int dx, int dy) {
    for (PixelRect& rect : m_rects) rect = rect.Translated({dx, dy});
}

bool CRectList::Intersects(const PixelRect& rect) const {
    return std::ranges::any_of(m_rects, [&](const PixelRect& own) { return own.Intersects(rect); });
}

CRectList CRectList::GetIntersection(const PixelRect& rect) const {
    CRectList inside;
    for (const PixelRect& own : m_rects) {
        // Parts of separate rectangles are separate themselves, so they are appended without
        // AddRect's cutting.
        if (own.Intersects(rect)) inside.m_rects.push_back(own.Intersected(rect));
    }
    return inside;
}

double CRectList::GetArea(const PixelRect& rect) const {
    double area = 0;
    for (const PixelRect& part : GetIntersection(rect))
        area += static_cast<double>(part.Width()) * part.Height();
    return area;
}

PixelRect CRectList::GetBounds() const {
    PixelRect bounds;
    for (const PixelRect& rect : m_rects) bounds = bounds.United(rect);
    return bounds;
}

QString CRectList::Dump() const {
    QString text = "rect list: {";
    for (const PixelRect& rect : m_rects) {
        text +=
            QString::asprintf(" [%d, %d, %d, %d] ", rect.left, rect.top, rect.right, rect.bottom);
    }
    return text + QString::asprintf("}, length = %zu\n", m_rects.size());
}

}  // namespace kest
