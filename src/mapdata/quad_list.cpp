#include "mapdata/quad_list.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace kest {
namespace {

/// At level 3 of the lower 48 states the newer sheets are named "F" or "G" and a digit.
bool IsNewerLevel3Sheet(const CatalogLeaf& leaf) {
    const std::string& name = leaf.name;
    return name.size() >= 2 && std::string_view("FGfg").find(name[0]) != std::string_view::npos &&
           name[1] >= '0' && name[1] <= '9';
}

/// A quad of higher rank is drawn earlier.
auto RankOf(const CViewQuad& quad, bool editionByName) {
    const CatalogLeaf& leaf = *quad.GetLeaf();
    const bool newer =
        editionByName ? IsNewerLevel3Sheet(leaf) : leaf.owner->HasFlags(FlagOf(kBitNad83));
    const int64_t area = int64_t{quad.GetRect().Width()} * quad.GetRect().Height();
    return std::tuple(!quad.IsAlternate(), newer, area);
}

}  // namespace

bool CQuadList::AddQuad(const CatalogLeaf& leaf, const PixelRect& rect, bool alternate,
                        const QString& regionCode) {
    for (CViewQuad& quad : m_quads) {
        if (quad.HoldsLeaf(leaf, rect)) return false;
    }
    CViewQuad added;
    added.AddLeaf(leaf, rect, alternate);
    const bool editionByName = regionCode == "US1" && added.HasLevel(3);
    const auto rank = RankOf(added, editionByName);
    const auto position = std::ranges::find_if(
        m_quads, [&](const CViewQuad& quad) { return RankOf(quad, editionByName) < rank; });
    m_quads.insert(position, std::move(added));
    return true;
}

void CQuadList::RemoveOutside(const PixelRect& rect) {
    m_quads.remove_if([&](const CViewQuad& quad) { return !quad.GetRect().Intersects(rect); });
}

void CQuadList::OffsetAll(int dx, int dy) {
    for (CViewQuad& quad : m_quads) quad.Offset(dx, dy);
}

CViewQuad* CQuadList::HitTest(int x, int y, int level) {
    for (CViewQuad& quad : m_quads) {
        if (quad.GetRect().Contains(PixelPoint(x, y)) && quad.HasLevel(level)) return &quad;
    }
    return nullptr;
}

}  // namespace kest
