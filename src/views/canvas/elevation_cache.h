#pragma once

#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "geo/geo_rect.h"

namespace kest {

class CElevationTile;
class CQuadReader;

/// The elevation tiles that a canvas met while drawing, newest first.
class CElevationCache {
public:
    CElevationCache();
    ~CElevationCache();

    /// The tile at each of `points`, or null. Those not held yet come from `quad`, which is shown
    /// at `quadArea`. Unless its elevation and relief grids are equal it gives no relief, and
    /// gives elevations only with `allowUnequalGrids`.
    std::vector<const CElevationTile*> Load(std::span<const CGeoPoint> points,
                                            const CQuadReader& quad, const CGeoRect& quadArea,
                                            bool withRelief, bool allowUnequalGrids);

    /// Null when no tile that is held contains `point`.
    const CElevationTile* GetElevationTile(CGeoPoint point) const;
    /// Keeps `tile`, one of those held, alive while the result is held, also after KeepOnly.
    std::shared_ptr<const CElevationTile> Share(const CElevationTile* tile) const;
    /// Drops the tiles outside `area`; all of them for an empty one.
    void KeepOnly(const CGeoRect& area);

    auto begin() const { return m_tiles.begin(); }
    auto end() const { return m_tiles.end(); }
    bool empty() const { return m_tiles.empty(); }

private:
    std::deque<std::shared_ptr<const CElevationTile>> m_tiles;
};

}  // namespace kest
