#include "mapdata/view_quad.h"

#include <algorithm>
#include <utility>

#include "mapdata/catalog_tree.h"
#include "mapdata/disc_folder.h"
#include "platform/base/ascii.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"

namespace kest {

void CViewQuad::AddLeaf(const CatalogLeaf& leaf, const PixelRect& rect, bool alternate) {
    if (m_leaves.empty()) {
        m_rect = rect;
        m_alternate = alternate;
    }
    m_leaves.push_back(&leaf);
}

bool CViewQuad::HoldsLeaf(const CatalogLeaf& leaf, const PixelRect& rect) {
    if (std::ranges::find(m_leaves, &leaf) != m_leaves.end()) return true;
    if (m_leaves.empty() || rect != m_rect) return false;
    if (!EqualsNoCase(leaf.name, GetLeaf()->name)) return false;
    m_leaves.push_back(&leaf);
    return true;
}

QuadOpenResult CViewQuad::Open() {
    if (m_leaves.empty()) return QuadOpenResult::kNoLeaf;
    if (m_reader) return QuadOpenResult::kOpened;

    // A copy that has gone, as those in the map cache do, must not hide the one on a disc.
    QuadOpenResult failure = QuadOpenResult::kUnreadable;
    for (const CatalogLeaf*& leaf : m_leaves) {
        const QString path = CCatalogTree::GetHostPath(*leaf);
        if (path.isEmpty()) continue;
        const QuadOpenResult result = OpenFile(path);
        if (result == QuadOpenResult::kOpened) {
            std::swap(m_leaves.front(), leaf);
            return result;
        }
        if (failure == QuadOpenResult::kUnreadable) failure = result;
    }
    return failure;
}

QuadOpenResult CViewQuad::OpenFile(const QString& path) {
    if (!FileExists(ToPath(path))) {
        return FolderExists(ToPath(FindDiscFolderInPath(path))) ? QuadOpenResult::kFileMissing
                                                                : QuadOpenResult::kDiscMissing;
    }
    auto reader = std::make_unique<CQuadReader>();
    if (!reader->Open(path)) return QuadOpenResult::kUnreadable;
    m_reader = std::move(reader);
    return QuadOpenResult::kOpened;
}

void CViewQuad::Offset(int dx, int dy) { m_rect = m_rect.Translated({dx, dy}); }

}  // namespace kest
