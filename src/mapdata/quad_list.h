#pragma once

#include <QString>
#include <list>

#include "mapdata/view_quad.h"

namespace kest {

/// The quads of a view in drawing order; where they overlap, the earlier one shows. The view's
/// own level comes before the alternate one, newer editions before older, large before small.
class CQuadList {
public:
    using iterator = std::list<CViewQuad>::iterator;

    /// False when the list already holds the leaf or another copy of it. `regionCode` is that of
    /// the map shown, such as "US1".
    bool AddQuad(const CatalogLeaf& leaf, const PixelRect& rect, bool alternate,
                 const QString& regionCode);

    /// Returns the position after the removed quad. All other positions stay valid.
    iterator Remove(iterator position) { return m_quads.erase(position); }
    void RemoveAll() { m_quads.clear(); }
    void RemoveOutside(const PixelRect& rect);
    void OffsetAll(int dx, int dy);

    /// The first quad of `level` that contains the pixel, or null.
    CViewQuad* HitTest(int x, int y, int level);

    auto begin() { return m_quads.begin(); }
    auto end() { return m_quads.end(); }
    auto begin() const { return m_quads.begin(); }
    auto end() const { return m_quads.end(); }
    size_t size() const { return m_quads.size(); }
    bool empty() const { return m_quads.empty(); }

private:
    std::list<CViewQuad> m_quads;
};

}  // namespace kest
