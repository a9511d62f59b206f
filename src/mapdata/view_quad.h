#pragma once

#include <memory>
#include <vector>

#include "geo/pixel.h"
#include "mapdata/catalog_branch.h"
#include "mapdata/quad_reader.h"

namespace kest {

enum class QuadOpenResult {
    kOpened = 0,
    kFileMissing = 1,  ///< its disc folder is there, but the file is not
    kDiscMissing = 2,  ///< neither the file nor a disc folder above it is there
    kUnreadable = 3,   ///< damaged, or only on discs that are in no drive
    kNoLeaf = 4,
};

/// A quad that a view shows, with every catalogued copy of it. It points into the catalog tree,
/// so it must go before the tree is emptied (see CCatalogListener).
class CViewQuad {
public:
    /// The first leaf added becomes the main one and fixes the rectangle and the flag.
    void AddLeaf(const CatalogLeaf& leaf, const PixelRect& rect, bool alternate);
    /// Whether `leaf` is this quad. Another copy of it is taken in as a further leaf.
    bool HoldsLeaf(const CatalogLeaf& leaf, const PixelRect& rect);

    /// Opens the first copy that is in a drive, which becomes the main leaf. Does nothing when
    /// already open.
    QuadOpenResult Open();
    void Close() { m_reader.reset(); }
    /// Null while closed.
    const CQuadReader* GetReader() const { return m_reader.get(); }
    /// The reader, which stays open while the result is held, also after Close.
    std::shared_ptr<const CQuadReader> ShareReader() const { return m_reader; }

    /// The main leaf; null before AddLeaf.
    const CatalogLeaf* GetLeaf() const { return m_leaves.empty() ? nullptr : m_leaves.front(); }
    bool HasLevel(int level) const { return GetLeaf() && GetLeaf()->owner->HasLevel(level); }
    /// In the view's pixels.
    const PixelRect& GetRect() const { return m_rect; }
    void Offset(int dx, int dy);
    /// Whether the quad belongs to the level that stands in for the view's own.
    bool IsAlternate() const { return m_alternate; }

private:
    QuadOpenResult OpenFile(const QString& path);

    std::vector<const CatalogLeaf*> m_leaves;
    PixelRect m_rect;
    bool m_alternate = false;
    std::shared_ptr<const CQuadReader> m_reader;
};

}  // namespace kest
